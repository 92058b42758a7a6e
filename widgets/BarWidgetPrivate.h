// What both public bars keep behind their private implementation: the
// component, unparented and windowless, that paints the bar; when it steps;
// the pictures as the user gave them and the skin drawn in their place while
// there are none; and the conversions between Qt's pictures and colours and
// the framework's.
#pragma once

#include "controls/KestroBar.h"
#include "platform/vcl/Graphics.h"
#include "widgets/BarRender.h"

#include <QColor>
#include <QPalette>
#include <QPixmap>
#include <QSize>

#include <memory>

class KestroBarWidget;

class KestroBarWidgetPrivate {
public:
    explicit KestroBarWidgetPrivate(std::unique_ptr<TKestroBar> Bar);
    virtual ~KestroBarWidgetPrivate();
    KestroBarWidgetPrivate(const KestroBarWidgetPrivate&) = delete;
    KestroBarWidgetPrivate& operator=(const KestroBarWidgetPrivate&) = delete;

    // The picture settings for the widget's paint at its size and scale.
    kestro::BarView View() const;
    // Orientation and mirroring of View as Qt's bars have them.
    static void Orient(kestro::BarView& View, Qt::Orientation Orientation,
                       Qt::LayoutDirection Direction, bool Inverted, bool TextBottomToTop);
    // Paints the widget: the skin in place of missing pictures, then the bar.
    void Paint(QPainter& Painter);
    // The same for any view of the bar into Target (the widget's paint, an
    // item view's rows): the caption placed by Alignment as seen in
    // Direction, or over the fill with textFollowsFill.
    void Paint(QPainter& Painter, const QRectF& Target, const kestro::BarView& View,
               Qt::Alignment Alignment, Qt::LayoutDirection Direction);
    // The private part of a public bar.
    static KestroBarWidgetPrivate* Of(const KestroBarWidget* Widget);
    // Steps while on the screen and either animated or busy; otherwise no
    // timer runs. Every bar of one window with the same interval steps from
    // one clock, so their repaints come in one repaint of the window.
    void UpdateStepping();
    // One step of the clock the bar is on.
    void Tick();
    // Shown, in a window that is neither minimised nor unmapped (or in a
    // graphics scene, shown through its views).
    bool OnScreen() const;
    // The busy state was entered or left since the last paint: leaving puts
    // the pulse back where the animated setting has it.
    void FollowBusy();
    // Puts the named published property back to the bar's default.
    void ResetProperty(const char* Name);

    // The size of the user's pictures (length by thickness, lying flat); an
    // empty size when the bar has none and draws its own skin.
    virtual QSize PictureSize() const = 0;
    // Hands the component the skin for Thickness rows in Palette's colours,
    // or the user's pictures when there are some.
    virtual void PrepareSkin(int Thickness, const QPalette& Palette) = 0;
    // The busy state begins or ends; a bar that keeps a phase of its own
    // takes it back when the state ends and it is not animated.
    virtual void BusyBegins() {}
    virtual void BusyEnds() {}

    KestroBarWidget* q = nullptr;
    std::unique_ptr<TKestroBar> bar;
    // The clock of the bar's window and interval while it steps; null
    // otherwise.
    class WindowClock;
    WindowClock* clock = nullptr;
    bool textFollowsFill = false;
    bool busy = false;
    // While the drawn skin stands in, its caps are this wide unless a margin
    // was set.
    static constexpr int kSkinCap = 3;
    bool usingSkin = false;
};

namespace kestro {

// A picture in the form the bars draw from: 32 bits, alpha premultiplied. A
// null pixmap empties the bitmap. Also for the Qt Quick face, in the
// library's private interface.
Q_DECL_EXPORT void ToBitmap(const QPixmap& Pixmap, vcl::TBitmap& Bitmap);
Q_DECL_EXPORT vcl::TColor ToTColor(const QColor& Color);
Q_DECL_EXPORT QColor ToQColor(vcl::TColor Color);

// The skins a bar without pictures draws, in the palette's colours, Thickness
// rows high: the track above the fill, and the animated bar's done pattern,
// back pattern and frame.
QImage SkinImages(int Thickness, const QPalette& Palette);
QImage SkinDonePattern(int Thickness, const QPalette& Palette);
QImage SkinBackPattern(int Thickness, const QPalette& Palette);
QImage SkinFrame(int Thickness, const QPalette& Palette);

} // namespace kestro
