/*
 * Fills the list of widgets the designer offers with one BarPlugin for each of the two progress
 * bars. The constructor first registers both component classes, then looks up the page each one
 * was put on and uses it as the widget's palette group. Each entry also carries texts, an icon
 * painted here and a factory. No bar widget is built until the designer calls createWidget, which
 * runs that factory.
 */
#include "designer/BarPluginCollection.h"
#include "designer/BarPlugin.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/TypInfo.h"

#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

// The palette page a component's unit puts it on: its Register is what a
// design environment calls, and it names the page once.
QString PalettePage(const vcl::TClassInfo& Class) {
    // Classes are matched by address, which works because ClassInfo returns a reference to one
    // static object per class.
    for (const std::string& page : vcl::PalettePages())
        for (const vcl::TClassInfo* c : vcl::PaletteClasses(page))
            if (c == &Class) return QString::fromStdString(page);
    // A class on no page gives an empty group name.
    return {};
}

// A small bar: track, fill up to two thirds, in the bar's own colours.
QIcon BarIcon(QColor Fill, QColor Track, bool Striped) {
    QIcon icon;
    for (int size : {16, 22, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel outline on whole pixels at the left and
        // right: at size 16 the bar runs from 0.5 to 15.5.
        const QRectF bar(0.5, size * 0.3 + 0.5, size - 1.0, size * 0.4);
        p.setPen(QPen(Track.darker(160), 1));
        p.setBrush(Track);
        p.drawRoundedRect(bar, size * 0.12, size * 0.12);
        // Keeps the fill inside the outline. At size 48 the bar is 47 wide, 45 after the inset,
        // and the fill 30.
        QRectF done = bar.adjusted(1, 1, -1, -1);
        done.setWidth(done.width() * 2 / 3);
        p.setPen(Qt::NoPen);
        if (Striped) {
            // A pattern brush leaves its gaps unpainted, so a lighter shade goes down first and
            // the shared drawRect below adds the stripes.
            QBrush stripes(Fill, Qt::BDiagPattern);
            p.setBrush(Fill.lighter(130));
            p.drawRect(done);
            p.setBrush(stripes);
        } else {
            p.setBrush(Fill);
        }
        p.drawRect(done);
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

BarPluginCollection::BarPluginCollection(QObject* Parent) : QObject(Parent) {
    // Must come before the entries below, whose PalettePage calls search the pages filled here.
    KestroProgress::Register();
    KestroAniProgress::Register();

    FWidgets.append(new BarPlugin(
        {QStringLiteral("KestroProgressWidget"),
         QStringLiteral("KestroProgress/KestroProgressWidget.h"),
         PalettePage(TKestroProgress::ClassInfo()), tr("Progress bar skinned from a picture"),
         tr("A QProgressBar drawn from one picture holding two stacked images, the track above "
            "and the fill below, each in three slices: end caps of 'margin' pixels and a "
            "stretched middle. The fill is revealed up to the value's share of the range or "
            "squeezed into it ('fillStyle'), can pulse ('animated'), and the bar's text is "
            "shown as a caption."),
         BarIcon(QColor(0x2f, 0x80, 0xed), QColor(0xe0, 0xe0, 0xe0), false), QSize(200, 20),
         [](QWidget* parent) -> QWidget* { return new KestroProgressWidget(parent); }},
        this));
    FWidgets.append(new BarPlugin(
        {QStringLiteral("KestroAniProgressWidget"),
         QStringLiteral("KestroProgress/KestroAniProgressWidget.h"),
         PalettePage(TKestroAniProgress::ClassInfo()), tr("Progress bar of scrolling patterns"),
         tr("A progress bar that fills its done part and its rest with two tiled patterns "
            "('mainBitmap', 'backBitmap'), scrolls them while animated, shows the percentage as "
            "a caption and lays a translucent frame ('foreBitmap') over the whole bar. "
            "'roundValue' rounds its corners. It is a QProgressBar: range, value and format "
            "are Qt's."),
         BarIcon(QColor(0x3a, 0x6e, 0xc8), QColor(0xc8, 0xc8, 0xc8), true), QSize(200, 20),
         [](QWidget* parent) -> QWidget* { return new KestroAniProgressWidget(parent); }},
        this));
}
