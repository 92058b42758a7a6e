#include "widgets/BarHost.h"

#include "platform/vcl/Accessibility.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QFontInfo>
#include <QGroupBox>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cstring>

namespace kestro {

namespace {

QHash<const QObject*, BarHost*>& Hosts() {
    static QHash<const QObject*, BarHost*> hosts;
    return hosts;
}

// The widget is the progress bar a screen reader sees: role, name, value
// and the caption's text come from the hosted bar, and the bar's own window
// inside is not shown as a child, so no nameless container stands around it.
class AccessibleBar : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleBar(QWidget* W) : QAccessibleWidget(W, QAccessible::ProgressBar) {}

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text Type) const override {
        vcl::TWinControl* bar = Bar();
        if (!bar) return QAccessibleWidget::text(Type);
        if (Type == QAccessible::Name) {
            QString name = QAccessibleWidget::text(Type);
            if (name.isEmpty()) name = QString::fromStdString(bar->AccessibleName());
            if (name.isEmpty()) name = widget()->toolTip();
            // As the framework names a bar by the group box around it.
            for (QWidget* up = widget()->parentWidget(); name.isEmpty() && up;
                 up = up->parentWidget())
                if (auto* group = qobject_cast<QGroupBox*>(up)) name = group->title();
            return name;
        }
        if (Type == QAccessible::Value || Type == QAccessible::Description) {
            // The bus has no field for a value's own text: the description
            // carries the percentage too.
            vcl::TAccessibleValue v;
            if (bar->AccessibleValue(v)) return QString::fromStdString(v.Text);
        }
        return QAccessibleWidget::text(Type);
    }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(Type);
    }

    QVariant currentValue() const override { return Field(&vcl::TAccessibleValue::Value); }
    void setCurrentValue(const QVariant&) override {} // read only, as a progress bar is
    QVariant maximumValue() const override { return Field(&vcl::TAccessibleValue::Maximum); }
    QVariant minimumValue() const override { return Field(&vcl::TAccessibleValue::Minimum); }
    QVariant minimumStepSize() const override { return 1; }

private:
    vcl::TWinControl* Bar() const {
        BarHost* host = BarHost::Of(widget());
        return host ? host->Bar() : nullptr;
    }
    QVariant Field(int vcl::TAccessibleValue::*Member) const {
        vcl::TWinControl* bar = Bar();
        vcl::TAccessibleValue v;
        if (!bar || !bar->AccessibleValue(v)) return {};
        return v.*Member;
    }
};

QAccessibleInterface* BarFactory(const QString&, QObject* Object) {
    auto* w = qobject_cast<QWidget*>(Object);
    return w && BarHost::Of(w) ? new AccessibleBar(w) : nullptr;
}

} // namespace

BarHost::BarHost(QWidget* Host, vcl::TWinControl* Bar) : FHost(Host), FBar(Bar) {
    static const bool installed = [] {
        QAccessible::installFactory(BarFactory);
        return true;
    }();
    (void)installed;
    Hosts().insert(Host, this);
    // The framework's answers for the bar's own window too, should anyone
    // reach it.
    vcl::InstallAccessibility();
    FontChanged();
    PaletteChanged();
    Resized();
    FBar->Handle();
}

BarHost::~BarHost() {
    Hosts().remove(FHost);
}

BarHost* BarHost::Of(const QObject* Widget) {
    return Hosts().value(Widget, nullptr);
}

void BarHost::Resized() {
    FBar->SetBounds(0, 0, FHost->width(), FHost->height());
}

void BarHost::FontChanged() {
    const QFont f = FHost->font();
    vcl::TFont font;
    font.SetName(f.family().toStdString());
    // The size the widget's text gets on its screen, in pixels as the
    // framework's fonts count.
    font.SetHeight(-QFontInfo(f).pixelSize());
    vcl::TFontStyles style;
    if (f.bold()) style.Include(vcl::fsBold);
    if (f.italic()) style.Include(vcl::fsItalic);
    if (f.underline()) style.Include(vcl::fsUnderline);
    if (f.strikeOut()) style.Include(vcl::fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(ToTColor(FHost->palette().color(QPalette::WindowText)));
    FBar->SetFont(&font);
}

void BarHost::PaletteChanged() {
    if (!FBar->ParentColor()) return;
    // SetColor turns ParentColor off; the colour still comes from the parent.
    FBar->SetColor(ToTColor(FHost->palette().color(QPalette::Window)));
    FBar->SetParentColor(true);
}

void BarHost::ResetProperty(const char* Name) {
    const vcl::TPropInfo* prop = FBar->ClassType()->FindProperty(Name);
    if (prop && prop->Default) prop->SetValue(FBar, *prop->Default);
}

void BarHost::ValueChanged() {
    AccessibleBar probe(FHost);
    QAccessibleValueChangeEvent event(FHost, probe.currentValue());
    QAccessible::updateAccessibility(&event);
}

void ToBitmap(const QPixmap& Pixmap, vcl::TBitmap& Bitmap) {
    if (Pixmap.isNull()) {
        Bitmap.Assign(nullptr);
        return;
    }
    const QImage image = Pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Bitmap.SetPixelFormat(vcl::pf32bit);
    Bitmap.SetSize(image.width(), image.height());
    // Both are 32-bit BGRA in memory, premultiplied.
    const auto bytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(Bitmap.ScanLine(y), image.constScanLine(y), bytes);
}

QPixmap ToPixmap(const vcl::TBitmap& Bitmap) {
    if (Bitmap.Empty()) return {};
    QImage image(Bitmap.Width(), Bitmap.Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < Bitmap.Height(); ++y) {
        const std::uint8_t* src = Bitmap.ScanLine(y);
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (Bitmap.BitsPerPixel() == 32) {
            std::memcpy(dst, src, static_cast<std::size_t>(Bitmap.Width()) * 4);
        } else {
            for (int x = 0; x < Bitmap.Width(); ++x, src += 3)
                dst[x] = qRgb(src[2], src[1], src[0]);
        }
    }
    return QPixmap::fromImage(image);
}

vcl::TColor ToTColor(const QColor& Color) {
    const QColor c = Color.toRgb();
    return static_cast<vcl::TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QColor ToQColor(vcl::TColor Color) {
    return vcl::ToQColor(Color);
}

} // namespace kestro
