#include "widgets/BarWidgetPrivate.h"

#include "platform/vcl/TypInfo.h"

#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

KestroBarWidgetPrivate::KestroBarWidgetPrivate(std::unique_ptr<kestro::BarFace> Face)
    : face(std::move(Face)), bar(&face->Bar()) {}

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

    const Key& ClockKey() const { return FKey; }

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

void KestroBarWidgetPrivate::Paint(QPainter& Painter, const QRectF& Target,
                                   const kestro::BarView& v, Qt::Alignment Alignment,
                                   Qt::LayoutDirection Direction) {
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
    face->Paint(Painter, Target, v, HasPictures());
}

void KestroBarWidgetPrivate::FollowBusy() {
    if (face->SetBusy(q->minimum() == 0 && q->maximum() == 0)) UpdateStepping();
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
    const bool run = OnScreen() && (bar->Animated() || face->Busy());
    const WindowClock::Key key{q->window(), bar->AnimInterval()};
    if (clock && (!run || clock->ClockKey() != key)) {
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
    if (prop && prop->Default) prop->SetValue(bar, *prop->Default);
}
