/*
 * Puts TTrackBar on screen as a self-painted Qt slider and keeps the two in step. The component's
 * fields are the master copy: setters store a value and push it to the slider through ApplyRange,
 * ApplyLook or ApplySelection, which do nothing while there is no widget. User actions travel the
 * other way, from the slider's signals through DispatchEvent to UserScrolled, which stores the
 * position and calls Changed. Pushes of range and position block the slider's signals, so a change
 * from code does not come back as a user action.
 */
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QKeyEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace vcl {

// The classic track bar on a Qt slider: a plain sunken channel (Qt's styles
// fill it up to the thumb, which reads as a range), the selection range in
// the channel when asked for, the classic keys, and a focus rectangle once
// the keyboard is in use.
class TrackBarSlider : public QSlider {
public:
    explicit TrackBarSlider(QWidget* Parent) : QSlider(Parent) {}

    void SetSelection(bool Show, int Start, int End) {
        if (Show == FShow && Start == FStart && End == FEnd) return;
        FShow = Show;
        FStart = Start;
        FEnd = End;
        update();
    }

protected:
    // Draws the channel, then the selection band, then ticks and thumb, so that the thumb covers
    // the other two.
    void paintEvent(QPaintEvent*) override {
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
        const QRect handle =
            style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
        const bool horizontal = orientation() == Qt::Horizontal;
        const int length = horizontal ? handle.width() : handle.height();
        // Travel of the thumb's centre: the groove less one thumb length, kept at 0 when the
        // groove is shorter than the thumb. With a 150 pixel groove and a 10 pixel thumb it is
        // 140, starting 5 pixels in; in a range of 0 to 10 the value 5 then lies 5 + 70 = 75
        // pixels from the groove's start.
        const int span = std::max((horizontal ? groove.width() : groove.height()) - length, 0);
        const int origin = (horizontal ? groove.left() : groove.top()) + length / 2;
        // Where the thumb's centre stands for a value.
        auto at = [&](int Value) {
            return origin + QStyle::sliderPositionFromValue(minimum(), maximum(),
                                                            std::clamp(Value, minimum(), maximum()),
                                                            span, opt.upsideDown);
        };
        const int lo = std::min(at(minimum()), at(maximum())) - 2;
        const int hi = std::max(at(minimum()), at(maximum())) + 2;
        const QRect channel = horizontal ? QRect(lo, groove.center().y() - 2, hi - lo + 1, 4)
                                         : QRect(groove.center().x() - 2, lo, 4, hi - lo + 1);
        QPainter p(this);
        // Sunken: shadow on the top and left edges, highlight on the others.
        p.fillRect(channel, ToQColor(clWindow));
        p.fillRect(QRect(channel.left(), channel.top(), channel.width(), 1), ToQColor(clBtnShadow));
        p.fillRect(QRect(channel.left(), channel.top(), 1, channel.height()),
                   ToQColor(clBtnShadow));
        p.fillRect(QRect(channel.left() + 1, channel.bottom(), channel.width() - 1, 1),
                   ToQColor(clBtnHighlight));
        p.fillRect(QRect(channel.right(), channel.top() + 1, 1, channel.height() - 1),
                   ToQColor(clBtnHighlight));
        if (FShow && FEnd > FStart) {
            // at() clamps, so a selection of -5 to 4 on a bar from 0 to 10 is painted from 0 to 4.
            // Intersecting with inner keeps the band off the sunken edges.
            const int a = std::min(at(FStart), at(FEnd));
            const int b = std::max(at(FStart), at(FEnd));
            const QRect inner = channel.adjusted(1, 1, -1, -1);
            const QRect band = horizontal ? QRect(a, inner.top(), b - a + 1, inner.height())
                                          : QRect(inner.left(), a, inner.width(), b - a + 1);
            p.fillRect(band & inner, ToQColor(clHighlight));
        }
        // The groove is left out, or the style would paint its own over the channel and the band.
        opt.subControls = QStyle::SC_SliderHandle;
        if (tickPosition() != QSlider::NoTicks) opt.subControls |= QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
        if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
            p.setPen(QPen(ToQColor(clWindowText), 1, Qt::DotLine));
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }

    // The classic keys, the same in both orientations: Left, Up and Page Up
    // toward Min, Right, Down and Page Down toward Max.
    void keyPressEvent(QKeyEvent* Event) override {
        ShowFocusCues(this);
        SliderAction action = SliderNoAction;
        switch (Event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            action = SliderSingleStepSub;
            break;
        case Qt::Key_Right:
        case Qt::Key_Down:
            action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            action = SliderToMinimum;
            break;
        case Qt::Key_End:
            action = SliderToMaximum;
            break;
        default:
            QSlider::keyPressEvent(Event);
            return;
        }
        // triggerAction emits actionTriggered even when the value cannot move, which is how a key
        // pressed at an end still reaches UserScrolled. The base class's handling of these keys is
        // bypassed because it would send Up toward the maximum on a horizontal bar.
        triggerAction(action);
        Event->accept();
    }

private:
    bool FShow = false;
    int FStart = 0;
    int FEnd = 0;
};

// Built once, on the first call. The defaults listed here match the field initialisers in the
// header and the TabStop set in the constructor, so the two places must change together.
const TClassInfo& TTrackBar::ClassInfo() {
    // Max before Min and Position after both, so that a stored range is
    // in place before the position is checked against it.
    static const TClassInfo info =
        TClassInfo::Make<TTrackBar>("TTrackBar", &TWinControl::ClassInfo())
            .Publish("Enabled")
            .Int("LineSize", &TTrackBar::LineSize, &TTrackBar::SetLineSize, 1)
            .Int("Max", &TTrackBar::Max, &TTrackBar::SetMax, 10)
            .Int("Min", &TTrackBar::Min, &TTrackBar::SetMin, 0)
            .Enum("Orientation", &TTrackBar::Orientation, &TTrackBar::SetOrientation,
                  {"trHorizontal", "trVertical"}, trHorizontal)
            .Int("PageSize", &TTrackBar::PageSize, &TTrackBar::SetPageSize, 2)
            .Int("Frequency", &TTrackBar::Frequency, &TTrackBar::SetFrequency, 1)
            .Int("Position", &TTrackBar::Position, &TTrackBar::SetPosition, 0)
            .Int("SelEnd", &TTrackBar::SelEnd, &TTrackBar::SetSelEnd, 0)
            .Int("SelStart", &TTrackBar::SelStart, &TTrackBar::SetSelStart, 0)
            .Publish("ShowHint")
            .Publish("TabOrder")
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .Enum("TickMarks", &TTrackBar::TickMarks, &TTrackBar::SetTickMarks,
                  {"tmBottomRight", "tmTopLeft", "tmBoth"}, tmBottomRight)
            .Enum("TickStyle", &TTrackBar::TickStyle, &TTrackBar::SetTickStyle,
                  {"tsNone", "tsAuto", "tsManual"}, tsAuto)
            .Publish("Visible")
            .Event("OnChange", &TTrackBar::OnChange)
            .Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TTrackBar::ClassInfo()};
} // namespace

TTrackBar::TTrackBar(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

// The window goes while this class's overrides can still be reached; from the base destructor a
// virtual call would no longer arrive at DestroyWnd here.
TTrackBar::~TTrackBar() {
    Destroying();
    DestroyHandle();
}

void TTrackBar::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    // Every track bar window has room for a selection range and a fixed
    // thumb length; a program clears the range bit if it wants no range.
    Params.Style |= win::TBS_ENABLESELRANGE | win::TBS_FIXEDLENGTH;
}

TNativeWidget* TTrackBar::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    // FSlider is set before the Apply calls, which return at once on null. The signals are
    // connected after them, so the setup raises no notification.
    FSlider = new TrackBarSlider(ParentWidget);
    FSelRangeStyle = (Params.Style & win::TBS_ENABLESELRANGE) != 0;
    ApplyRange();
    ApplyLook();
    TrackBarSlider* s = FSlider;
    // Every user action is a notification, also one at an end where the
    // value stays; sliderPosition already holds the action's result.
    QObject::connect(s, &QAbstractSlider::actionTriggered, s, [this, s](int) {
        DispatchEvent([this, s] { UserScrolled(s->sliderPosition()); });
    });
    // Value changes that come without an action (none from our own setters,
    // which block signals).
    QObject::connect(s, &QAbstractSlider::valueChanged, s, [this](int V) {
        DispatchEvent([this, V] {
            // An action has already stored its result in FPosition when the value change follows,
            // so one user step is not reported twice.
            if (V != FPosition) UserScrolled(V);
        });
    });
    // The end of a drag is a notification of its own.
    QObject::connect(s, &QAbstractSlider::sliderReleased, s,
                     [this, s] { DispatchEvent([this, s] { UserScrolled(s->value()); }); });
    return ToNative(FSlider);
}

void TTrackBar::CreateWnd() {
    FSelRangeStyle = (win::GetWindowLongA(Handle(), win::GWL_STYLE) & win::TBS_ENABLESELRANGE) != 0;
    ApplySelection();
}

void TTrackBar::DestroyWnd() {
    // From here on setters only store their values; the next CreateWidget applies them all.
    FSlider = nullptr;
}

void TTrackBar::WindowStyleChanged(win::LONG OldStyle, win::LONG NewStyle) {
    TWinControl::WindowStyleChanged(OldStyle, NewStyle);
    FSelRangeStyle = (static_cast<win::DWORD>(NewStyle) & win::TBS_ENABLESELRANGE) != 0;
    ApplySelection();
}

bool TTrackBar::SelRangeShown() const {
    return FSlider && FSelRangeStyle && FSelEnd > FSelStart;
}

// Range before value, because the slider clamps a value to the range it has at that moment. With
// signals blocked, neither a value moved by setRange nor the one set here reaches UserScrolled.
void TTrackBar::ApplyRange() {
    if (!FSlider) return;
    QSignalBlocker block(FSlider);
    FSlider->setRange(FMin, FMax);
    FSlider->setValue(FPosition);
    FSlider->setSingleStep(FLineSize);
    FSlider->setPageStep(FPageSize);
}

void TTrackBar::ApplyLook() {
    if (!FSlider) return;
    FSlider->setOrientation(FOrientation == trHorizontal ? Qt::Horizontal : Qt::Vertical);
    // The framework's vertical bar has its minimum at the top.
    FSlider->setInvertedAppearance(FOrientation == trVertical);
    // Turns the mouse wheel round as well, so wheel up goes toward the minimum at the top; the
    // arrow and page keys have fixed directions in keyPressEvent.
    FSlider->setInvertedControls(FOrientation == trVertical);
    if (FTickStyle == tsNone) {
        FSlider->setTickPosition(QSlider::NoTicks);
    } else {
        switch (FTickMarks) {
        case tmBottomRight:
            FSlider->setTickPosition(QSlider::TicksBelow);
            break;
        case tmTopLeft:
            FSlider->setTickPosition(QSlider::TicksAbove);
            break;
        case tmBoth:
            FSlider->setTickPosition(QSlider::TicksBothSides);
            break;
        }
    }
    FSlider->setTickInterval(FFrequency);
    ApplySelection();
}

void TTrackBar::ApplySelection() {
    if (FSlider) FSlider->SetSelection(FSelRangeStyle, FSelStart, FSelEnd);
}

// Pushes Max up if needed, then lets SetPosition bring the position inside. With 0 to 10 and
// position 3, SetMin(15) gives Max 15 and position 15 and calls Changed once.
void TTrackBar::SetMin(int Value) {
    if (Value == FMin) return;
    FMin = Value;
    if (FMax < FMin) FMax = FMin;
    ApplyRange();
    SetPosition(FPosition);
}

void TTrackBar::SetMax(int Value) {
    if (Value == FMax) return;
    FMax = Value;
    if (FMin > FMax) FMin = FMax;
    ApplyRange();
    SetPosition(FPosition);
}

// Clamping comes before the comparison: at position 10 of 0 to 10, SetPosition(50) does not call
// Changed. Even then ApplyRange runs, which puts the slider back on FPosition.
void TTrackBar::SetPosition(int Value) {
    Value = std::clamp(Value, FMin, FMax);
    if (Value == FPosition) {
        ApplyRange();
        return;
    }
    FPosition = Value;
    ApplyRange();
    Changed();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Value) {
    if (Value == FOrientation) return;
    FOrientation = Value;
    ApplyLook();
}

void TTrackBar::SetFrequency(int Value) {
    // Not below 1, because Qt takes a tick interval of 0 as a request to choose the spacing
    // itself.
    FFrequency = std::max(Value, 1);
    ApplyLook();
}

void TTrackBar::SetTickMarks(TTickMark Value) {
    FTickMarks = Value;
    ApplyLook();
}

void TTrackBar::SetTickStyle(TTickStyle Value) {
    FTickStyle = Value;
    ApplyLook();
}

void TTrackBar::SetSelStart(int Value) {
    FSelStart = Value;
    ApplySelection();
}

void TTrackBar::SetSelEnd(int Value) {
    FSelEnd = Value;
    ApplySelection();
}

void TTrackBar::SetLineSize(int Value) {
    FLineSize = std::max(Value, 1);
    ApplyRange();
}

void TTrackBar::SetPageSize(int Value) {
    FPageSize = std::max(Value, 1);
    ApplyRange();
}

// Does not compare with the old position, as OnChange also reports actions that move nothing. The
// slider already stands at the new value, so nothing is pushed back.
void TTrackBar::UserScrolled(int NewPosition) {
    FPosition = std::clamp(NewPosition, FMin, FMax);
    Changed();
}

// Changes from code and from the user both end here with FPosition already stored, so a handler
// reads the new value. Positions set while a form is loading stay silent.
void TTrackBar::Changed() {
    if (ComponentState().Contains(csLoading)) return;
    if (OnChange) OnChange(this);
}

} // namespace vcl
