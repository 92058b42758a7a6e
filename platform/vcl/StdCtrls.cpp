// The label and the check box; the drop-down list and the group box have
// files of their own.
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Events.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"
#include "platform/vcl/WinControlWidget.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>

namespace vcl {

// ---- TLabel ---------------------------------------------------------------

const TClassInfo& TLabel::ClassInfo() {
    // Bool declares a property of TLabel's own with its default value, and a label whose AutoSize
    // is still true counts as not needing to be stored. Publish only names a property that an
    // ancestor has already declared. Fetching TWinControl's table inside the initializer gets the
    // parent's table built first, whatever order the classes are asked for in.
    static const TClassInfo info =
        TClassInfo::Make<TLabel>("TLabel", &TWinControl::ClassInfo())
            .Bool("AutoSize", &TLabel::AutoSize, &TLabel::SetAutoSize, true)
            .Publish("Caption")
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Publish("Visible")
            .Publish("OnClick")
            .Build();
    return info;
}

TLabel::TLabel(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 65, 17);
}

TLabel::~TLabel() {
    // The window is torn down here rather than left to the base destructor, because once this body
    // has ended virtual calls no longer reach TLabel's overrides, DestroyWnd among them.
    Destroying();
    DestroyHandle();
}

class LabelWidget : public QLabel {
public:
    using QLabel::QLabel;
};

TNativeWidget* TLabel::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    FLabel = new LabelWidget(ToQString(Params.Caption), ParentWidget);
    FLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return ToNative(FLabel);
}

void TLabel::CreateWnd() {
    FLabel->setFocusPolicy(Qt::NoFocus);
    AdjustBounds();
}

void TLabel::DestroyWnd() {
    FLabel = nullptr;
}

void TLabel::TextChanged() {
    // The caption can change before the widget exists. CreateWidget takes its text from Params, so
    // only a live widget has to be told here.
    if (FLabel) FLabel->setText(ToQString(Caption()));
    AdjustBounds();
}

void TLabel::FontChanged() {
    TWinControl::FontChanged();
    AdjustBounds();
}

void TLabel::Loaded() {
    TWinControl::Loaded();
    // AdjustBounds returns at once while csLoading or csReading is set, so the measuring skipped
    // during loading is made up for here, after the base class has done its part.
    AdjustBounds();
}

// Switching it on measures the text at once; switching it off leaves the label at its present
// size.
void TLabel::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    AdjustBounds();
}

// The stored size was measured in the designer's font; the font on this
// machine may be wider, so the label measures its text again.
void TLabel::AdjustBounds() {
    if (!FAutoSize || ComponentState().Contains(csLoading) || ComponentState().Contains(csReading))
        return;
    // Qt can measure fonts only when a GUI application object exists. Without one the label keeps
    // the bounds it has.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    const QFontMetrics metrics(ToQFont(Font()));
    const QString text = ToQString(Caption());
    // An empty caption makes the label 0 wide but still one text line high, and its top-left
    // corner stays put.
    const int w = text.isEmpty() ? 0 : metrics.horizontalAdvance(text);
    SetBounds(Left(), Top(), w, metrics.height());
}

// ---- TCheckBox ------------------------------------------------------------

namespace {

// A click's next state, the same from the mouse as from Toggle: unchecked
// goes to grayed where allowed, else to checked; grayed goes to checked.
TCheckBoxState NextState(TCheckBoxState S, bool AllowGrayed) {
    // With AllowGrayed repeated clicks run unchecked, grayed, checked, unchecked; without it they
    // swap between unchecked and checked. The default case is cbGrayed, which code can set even
    // when AllowGrayed is false, and a click then leads out of it to checked.
    switch (S) {
    case cbUnchecked:
        return AllowGrayed ? cbGrayed : cbChecked;
    case cbChecked:
        return cbUnchecked;
    default:
        return cbChecked;
    }
}

// The two enums number their states differently: cbChecked is 1 and cbGrayed 2, while
// Qt::PartiallyChecked is 1 and Qt::Checked 2. A plain cast would swap checked and grayed, so the
// states are mapped by name both ways.
Qt::CheckState ToQt(TCheckBoxState S);
TCheckBoxState FromQt(Qt::CheckState S);

Qt::CheckState ToQt(TCheckBoxState S) {
    switch (S) {
    case cbChecked:
        return Qt::Checked;
    case cbGrayed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

TCheckBoxState FromQt(Qt::CheckState S) {
    switch (S) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    default:
        return cbUnchecked;
    }
}

} // namespace

// A check box that takes its click order from NextState instead of Qt, so that the user's clicks
// and TCheckBox::Toggle step through the same states.
class CheckBoxWidget : public QCheckBox {
public:
    CheckBoxWidget(const QString& Text, QWidget* Parent, bool* AllowGrayed)
        : QCheckBox(Text, Parent), FAllowGrayed(AllowGrayed) {}

protected:
    void nextCheckState() override {
        setCheckState(ToQt(NextState(FromQt(checkState()), *FAllowGrayed)));
    }
    // The whole control is the button, not only the box and the text.
    bool hitButton(const QPoint& Pos) const override { return rect().contains(Pos); }
    void keyPressEvent(QKeyEvent* Event) override {
        ShowFocusCues(this);
        QCheckBox::keyPressEvent(Event);
    }

private:
    // Points at the control's own FAllowGrayed, so a change there counts from the next click
    // without being passed on. The control must therefore outlive the widget's last click.
    bool* FAllowGrayed;
};

const TClassInfo& TCheckBox::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TCheckBox>("TCheckBox", &TWinControl::ClassInfo())
            .Bool("AllowGrayed", &TCheckBox::AllowGrayed, &TCheckBox::SetAllowGrayed, false)
            .Publish("Caption")
            .Bool("Checked", &TCheckBox::Checked, &TCheckBox::SetChecked, false)
            .Publish("Color")
            .Publish("Enabled")
            .Publish("Font")
            .Publish("ParentColor")
            .Publish("ParentFont")
            .Publish("ShowHint")
            .Enum("State", &TCheckBox::State, &TCheckBox::SetState,
                  {"cbUnchecked", "cbChecked", "cbGrayed"}, cbUnchecked)
            .Publish("TabOrder")
            .Bool("TabStop", &TWinControl::TabStop, &TWinControl::SetTabStop, true)
            .Publish("Visible")
            .Publish("OnClick")
            .Build();
    return info;
}

TCheckBox::TCheckBox(TComponent* AOwner) : TWinControl(AOwner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

TCheckBox::~TCheckBox() {
    // As with the label, this has to happen while the object is still a TCheckBox. It matters more
    // here, since the widget holds a pointer to FAllowGrayed and a connection that captures this.
    Destroying();
    DestroyHandle();
}

TNativeWidget* TCheckBox::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    auto* box = new CheckBoxWidget(ToQString(Params.Caption), ParentWidget, &FAllowGrayed);
    FBox = box;
    // State may have been set before there was a widget, so the new box is brought into line with
    // FState.
    ShowState();
    // clicked comes only from the user (mouse or space bar), after the box
    // has taken its next state; code changes go through SetState.
    QObject::connect(box, &QAbstractButton::clicked, box,
                     [this] { DispatchEvent([this] { UserClicked(); }); });
    return ToNative(box);
}

void TCheckBox::DestroyWnd() {
    FBox = nullptr;
}

void TCheckBox::ShowState() {
    if (!FBox) return;
    // Keeps the box from emitting its own signals while the control writes to it, so a change made
    // in code is not reported back as one made on the widget.
    QSignalBlocker block(FBox);
    // Qt reports and draws the grayed state only on a tristate box, so a grayed FState needs
    // tristate even when AllowGrayed is false.
    FBox->setTristate(FAllowGrayed || FState == cbGrayed);
    FBox->setCheckState(ToQt(FState));
}

void TCheckBox::UserClicked() {
    if (!FBox) return;
    // Here the widget leads and the control follows: the box has already moved on, so its state is
    // copied, not computed again. ShowState then resets tristate, for example after a click takes
    // a grayed box to checked with AllowGrayed false. FState must be current before Click, since
    // handlers read it.
    FState = FromQt(FBox->checkState());
    ShowState();
    Click();
}

void TCheckBox::SetChecked(bool Value) {
    // Checked reads false for a grayed box too, but SetState compares all three states, so
    // SetChecked(false) on a grayed box still unchecks it and raises a click.
    SetState(Value ? cbChecked : cbUnchecked);
}

void TCheckBox::SetState(TCheckBoxState Value) {
    if (Value < cbUnchecked || Value > cbGrayed) throw Exception("Invalid check box state");
    // This also ends the recursion when an OnClick handler sets the state that is already current.
    if (Value == FState) return;
    FState = Value;
    ShowState();
    // Also from inside an OnClick handler: the handler sees its own change
    // as a new click.
    Click();
}

void TCheckBox::SetAllowGrayed(bool Value) {
    if (Value == FAllowGrayed) return;
    FAllowGrayed = Value;
    if (!Value && FState == cbGrayed) {
        // FAllowGrayed is already false at this point, so the ShowState inside SetState turns
        // tristate off as well. Losing the grayed state counts as a change and raises a click.
        SetState(cbUnchecked);
        return;
    }
    ShowState();
}

void TCheckBox::Toggle() {
    // NextState never returns the state it was given, so SetState always sees a change and goes on
    // to Click.
    SetState(NextState(FState, FAllowGrayed));
}

void TCheckBox::TextChanged() {
    if (FBox) FBox->setText(ToQString(Caption()));
}

void TCheckBox::Click() {
    // Clicks from the user and from SetState both pass through here. A Checked value read from a
    // stream thus sets the state and the box without raising OnClick.
    if (ComponentState().Contains(csLoading)) return;
    TWinControl::Click();
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TLabel::ClassInfo(), &TCheckBox::ClassInfo()};
} // namespace

} // namespace vcl
