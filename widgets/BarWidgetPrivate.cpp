#include "widgets/BarWidgetPrivate.h"

#include <KestroProgress/KestroBarWidget.h>

#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"

#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

KestroBarWidgetPrivate::KestroBarWidgetPrivate(std::unique_ptr<TKestroBar> Bar)
    : bar(std::move(Bar)) {
    // The widget decides when the bar steps (only while it is shown) and
    // gives it its shape.
    bar->SetDrawnByFace(true);
}

// One QTimer per top-level window and interval: the steps of one tick all
// ask for their repaints before the event loop paints.
class KestroBarWidgetPrivate::WindowClock : public QTimer {
public:
    using Key = std::pair<const QWidget*, int>;

    static WindowClock* For(const QWidget* Window, int Interval) {
        const Key key{Window, Interval};
        auto it = Clocks().find(key);
        if (it != Clocks().end()) return it->second;
        auto* clock = new WindowClock(key);
        Clocks().emplace(key, clock);
        return clock;
    }

    const Key& Of() const { return FKey; }

    void Add(KestroBarWidgetPrivate* Bar) {
        FMembers.push_back(Bar);
        if (!isActive()) start(FKey.second);
    }

    void Remove(KestroBarWidgetPrivate* Bar) {
        FMembers.erase(std::remove(FMembers.begin(), FMembers.end(), Bar), FMembers.end());
        if (!FMembers.empty()) return;
        // The last one gone: the clock goes too, but not from inside its tick.
        stop();
        Clocks().erase(FKey);
        if (FTicking)
            FOrphaned = true;
        else
            delete this;
    }

private:
    explicit WindowClock(const Key& K) : FKey(K) {
        setTimerType(Qt::PreciseTimer);
        QObject::connect(this, &QTimer::timeout, [this] { Ticks(); });
    }

    static std::map<Key, WindowClock*>& Clocks() {
        static std::map<Key, WindowClock*> clocks;
        return clocks;
    }

    void Ticks() {
        FTicking = true;
        // A step may stop or move other bars: each is looked up again.
        const std::vector<KestroBarWidgetPrivate*> members = FMembers;
        for (KestroBarWidgetPrivate* m : members) {
            if (FOrphaned) break;
            if (std::find(FMembers.begin(), FMembers.end(), m) != FMembers.end()) m->Tick();
        }
        FTicking = false;
        if (FOrphaned) delete this;
    }

    Key FKey;
    std::vector<KestroBarWidgetPrivate*> FMembers;
    bool FTicking = false;
    bool FOrphaned = false;
};

KestroBarWidgetPrivate::~KestroBarWidgetPrivate() {
    if (clock) clock->Remove(this);
}

void KestroBarWidgetPrivate::Orient(kestro::BarView& View, Qt::Orientation Orientation,
                                    Qt::LayoutDirection Direction, bool Inverted,
                                    bool TextBottomToTop) {
    View.Orientation = Orientation;
    if (Orientation == Qt::Horizontal) {
        // A right-to-left layout and an inverted bar each turn the fill
        // round; both together cancel out, as in Qt's styles.
        View.Mirrored = (Direction == Qt::RightToLeft) != Inverted;
        View.TextBottomToTop = false;
    } else {
        View.Mirrored = Inverted;
        View.TextBottomToTop = TextBottomToTop;
    }
}

kestro::BarView KestroBarWidgetPrivate::View() const {
    kestro::BarView v;
    v.Size = q->size();
    v.Scale = q->devicePixelRatioF();
    v.Minimum = q->minimum();
    v.Maximum = q->maximum();
    v.Value = q->value();
    Orient(v, q->orientation(), q->layoutDirection(), q->invertedAppearance(),
           q->textDirection() == QProgressBar::BottomToTop);
    v.Text = q->isTextVisible() ? q->text() : QString();
    v.Enabled = q->isEnabled();
    v.Font = q->font();
    v.Palette = q->palette();
    return v;
}

void KestroBarWidgetPrivate::Paint(QPainter& Painter) {
    const kestro::BarView v = View();
    Paint(Painter, QRectF(QPointF(0, 0), QSizeF(v.Size)), v, q->alignment(), q->layoutDirection());
}

KestroBarWidgetPrivate* KestroBarWidgetPrivate::Of(const KestroBarWidget* Widget) {
    return Widget ? Widget->d_base.get() : nullptr;
}

void KestroBarWidgetPrivate::Paint(QPainter& Painter, const QRectF& Target,
                                   const kestro::BarView& v, Qt::Alignment Alignment,
                                   Qt::LayoutDirection Direction) {
    const int thickness = v.Orientation == Qt::Horizontal ? v.Size.height() : v.Size.width();
    PrepareSkin(thickness, v.Palette);

    // The caption's place: Qt's alignment, seen in the layout's direction,
    // unless it follows the fill.
    TKestroBar::ETextAlignment align = TKestroBar::ptaCenter;
    if (textFollowsFill) {
        align = TKestroBar::ptaPosition;
    } else {
        const Qt::Alignment h =
            QStyle::visualAlignment(Direction, Alignment) & Qt::AlignHorizontal_Mask;
        if (h & Qt::AlignLeft)
            align = TKestroBar::ptaLeft;
        else if (h & Qt::AlignRight)
            align = TKestroBar::ptaRight;
    }
    bar->SetTextAlignment(align);

    const int margin = bar->Margin();
    const bool skinCaps = usingSkin && margin == 0;
    if (skinCaps) bar->SetMargin(kSkinCap);
    kestro::PaintBar(Painter, Target, *bar, v);
    if (skinCaps) bar->SetMargin(margin);
}

void KestroBarWidgetPrivate::FollowBusy() {
    const bool now = q->minimum() == 0 && q->maximum() == 0;
    if (now == busy) return;
    busy = now;
    if (busy) {
        BusyBegins();
    } else {
        // The pulse of a bar that is not animated goes back to rest.
        bar->SetAnimated(bar->Animated());
        if (!bar->Animated()) BusyEnds();
    }
    UpdateStepping();
}

bool KestroBarWidgetPrivate::OnScreen() const {
    if (!q->isVisible()) return false;
    const QWidget* top = q->window();
    if (top->isMinimized()) return false;
    // Embedded in a graphics scene, the bar's window is never on the screen
    // itself; it shows through the scene's views, and its proxy hides it
    // together with itself.
    if (top->graphicsProxyWidget()) return true;
    const QWindow* native = top->windowHandle();
    return native && native->isExposed();
}

void KestroBarWidgetPrivate::UpdateStepping() {
    const bool run = OnScreen() && (bar->Animated() || busy);
    const WindowClock::Key key{q->window(), bar->AnimInterval()};
    if (clock && (!run || clock->Of() != key)) {
        WindowClock* old = clock;
        clock = nullptr;
        old->Remove(this);
    }
    if (!run || clock) return;
    clock = WindowClock::For(key.first, key.second);
    clock->Add(this);
}

void KestroBarWidgetPrivate::Tick() {
    FollowBusy();
    if (!clock) return; // the step ended it
    bar->Step();
    q->update();
}

void KestroBarWidgetPrivate::ResetProperty(const char* Name) {
    const vcl::TPropInfo* prop = bar->ClassType()->FindProperty(Name);
    if (prop && prop->Default) prop->SetValue(bar.get(), *prop->Default);
}

namespace kestro {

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

vcl::TColor ToTColor(const QColor& Color) {
    const QColor c = Color.toRgb();
    return static_cast<vcl::TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QColor ToQColor(vcl::TColor Color) {
    return vcl::ToQColor(Color);
}

namespace {

// Color moved in lightness, away from Text, until the two stand 4.5:1 apart
// (or as far as lightness goes), so the caption reads on the skin.
QColor AwayFrom(QColor Color, const QColor& Text) {
    const bool darken = Text.lightnessF() > 0.5;
    for (int i = 0; i < 40 && ContrastRatio(Color, Text) < 4.6; ++i)
        Color = darken ? Color.darker(110)
                       : QColor::fromHslF(Color.hslHueF(), Color.hslSaturationF(),
                                          std::min(1.0, Color.lightnessF() + 0.04));
    return Color;
}

// The skin is always made from the active colours: a disabled bar fades the
// finished picture instead.
QColor TextOf(const QPalette& P) {
    return P.color(QPalette::Active, QPalette::WindowText);
}

QColor TrackColor(const QPalette& P) {
    return AwayFrom(P.color(QPalette::Active, QPalette::Base), TextOf(P));
}

QColor FillColor(const QPalette& P) {
    return AwayFrom(P.color(QPalette::Active, QPalette::Highlight), TextOf(P));
}

QColor EdgeColor(const QPalette& P) {
    return P.color(QPalette::Active, QPalette::Mid);
}

// A 1-pixel edge round a filled box, premultiplied.
void Box(QImage& Image, int Top, int Rows, const QColor& Inside, const QColor& Edge) {
    QPainter p(&Image);
    p.fillRect(QRect(0, Top, Image.width(), Rows), Edge);
    if (Rows > 2 && Image.width() > 2)
        p.fillRect(QRect(1, Top + 1, Image.width() - 2, Rows - 2), Inside);
}

} // namespace

QImage SkinImages(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * KestroBarWidgetPrivate::kSkinCap + 2, 2 * t,
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    Box(image, 0, t, TrackColor(Palette), EdgeColor(Palette));
    const QColor fill = FillColor(Palette);
    Box(image, t, t, fill, fill.darker(130));
    return image;
}

QImage SkinDonePattern(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    const int band = std::max(t / 2, 2);
    QImage image(4 * band, t, QImage::Format_ARGB32_Premultiplied);
    const QColor a = FillColor(Palette);
    const QColor b = AwayFrom(a.lighter(112), TextOf(Palette));
    // Diagonal stripes that run on across the tile's edge.
    for (int y = 0; y < t; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = (((x + y) / band) % 2 ? b : a).rgb();
    }
    return image;
}

QImage SkinBackPattern(int Thickness, const QPalette& Palette) {
    QImage image(8, std::max(Thickness, 1), QImage::Format_ARGB32_Premultiplied);
    image.fill(TrackColor(Palette));
    return image;
}

QImage SkinFrame(int Thickness, const QPalette& Palette) {
    const int t = std::max(Thickness, 1);
    QImage image(2 * KestroBarWidgetPrivate::kSkinCap + 1, t, QImage::Format_ARGB32_Premultiplied);
    image.fill(EdgeColor(Palette));
    QPainter p(&image);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    if (t > 2) p.fillRect(QRect(1, 1, image.width() - 2, t - 2), Qt::transparent);
    return image;
}

} // namespace kestro
