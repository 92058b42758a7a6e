// TForm: a top-level window. Closing it (from code or the window system)
// hides it; owners decide when it is destroyed.
#include "platform/vcl/Forms.h"
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/QtBridge.h"
#include "platform/vcl/TypInfo.h"

#include "platform/vcl/FormReader.h"
#include "platform/vcl/WinControlWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace vcl {

// Ties a form to its top-level Qt window and keeps border, size limits, placement and resolution
// in step with the form's properties. The border setters store their value and touch the widget
// only if there is one; CreateWnd applies the stored border and position once the window exists. A
// close request from the window system becomes a call of Close, whose FClosing flag lets the Qt
// close event that follows pass through. While a stream loads, showing is held back; Loaded first
// rescales the form to the screen and then shows it.
class FormWidget : public WinControlWidget {
public:
    FormWidget(TForm* Form, TWidgetEvents* Events)
        : WinControlWidget(Events, nullptr), FForm(Form) {}
    void Detach() {
        // After this a close event finds no form and gets Qt's plain handling, so a widget that
        // outlives the form does not call into it.
        WinControlWidget::Detach();
        FForm = nullptr;
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // The window system's close goes through the form's Close.
        if (FForm && !FForm->FClosing) {
            // Ignored before Close runs: Close hides and closes the window itself, and its last
            // step may let the owner destroy the form, so nothing here is touched afterwards.
            event->ignore();
            FForm->Close();
            return;
        }
        QWidget::closeEvent(event);
    }

private:
    TForm* FForm;
};

namespace {

int gScreenPixelsPerInch = 0;

// Value * M / D rounded half away from zero, in 64 bits, clamped to int.
int MulDiv(int Value, int M, int D) {
    const std::int64_t p = static_cast<std::int64_t>(Value) * M;
    const std::int64_t q = p >= 0 ? (p + D / 2) / D : -((-p + D / 2) / D);
    return static_cast<int>(std::clamp<std::int64_t>(q, INT_MIN, INT_MAX));
}

// Scales a control and, depth first, everything parented below it. Positions are relative to the
// parent, so each level scales by the same ratio.
void ScaleControl(TControl* C, int M, int D) {
    C->SetBounds(MulDiv(C->Left(), M, D), MulDiv(C->Top(), M, D), MulDiv(C->Width(), M, D),
                 MulDiv(C->Height(), M, D));
    // A font of its own scales; a parent's font arrives scaled.
    if (!C->ParentFont()) C->Font()->SetHeight(MulDiv(C->Font()->Height(), M, D));
    if (auto* w = dynamic_cast<TWinControl*>(C))
        for (TControl* child : w->ControlList())
            ScaleControl(child, M, D);
}

} // namespace

int ScreenPixelsPerInch() {
    if (gScreenPixelsPerInch > 0) return gScreenPixelsPerInch;
    // Screens exist only under a QGuiApplication; with no application object, or a console one,
    // the cast yields null and 96 is used.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            const qreal dpi = screen->logicalDotsPerInch();
            // The range test also rejects NaN, which would make the cast undefined. Adding 0.5
            // rounds: 143.5 gives 144.
            if (dpi >= 1 && dpi < 10000) return static_cast<int>(dpi + 0.5);
        }
    }
    return 96;
}

void SetScreenPixelsPerInch(int Value) {
    // Negative values drop the override just as 0 does.
    gScreenPixelsPerInch = Value > 0 ? Value : 0;
}

// The name lists repeat the enumerators of Forms.h in their order, and the defaults given here
// equal the initial values of the fields; a change to one needs the same change in the other.
const TClassInfo& TForm::ClassInfo() {
    // A form stores its client size, not its outer size.
    static const TClassInfo info =
        TClassInfo::Make<TForm>("TForm", &TWinControl::ClassInfo())
            .Int("Width", &TControl::Width, &TControl::SetWidth)
            .StoredWhen([](TForm*) { return false; })
            .Int("Height", &TControl::Height, &TControl::SetHeight)
            .StoredWhen([](TForm*) { return false; })
            .Set("BorderIcons", &TForm::BorderIcons, &TForm::SetBorderIcons,
                 {"biSystemMenu", "biMinimize", "biMaximize", "biHelp"},
                 std::vector<std::string>{"biSystemMenu", "biMinimize", "biMaximize"})
            .Enum("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle,
                  {"bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow", "bsSizeToolWin"},
                  bsSizeable)
            .Publish("Caption")
            .Publish("ClientHeight")
            .Publish("ClientWidth")
            .Publish("Color")
            .Publish("Font")
            .Bool("OldCreateOrder", &TForm::OldCreateOrder, &TForm::SetOldCreateOrder)
            .Enum("Position", &TForm::Position, &TForm::SetPosition,
                  {"poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
                   "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter"},
                  poDesigned)
            .Int("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
            .Int("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
            .Publish("ParentFont")
            .Publish("Visible")
            .Publish("Enabled")
            .Publish("OnClick")
            .Publish("OnResize")
            .Event("OnClose", &TForm::OnClose)
            .Event("OnShow", &TForm::OnShow)
            .Build();
    return info;
}

namespace {
// Streams create these classes by name.
const TClassRegistration Registered{&TForm::ClassInfo()};
} // namespace

TForm::TForm(TComponent* AOwner) : TWinControl(AOwner) {
    SetVisible(false);
    SetColor(clBtnFace);
    // ScaleBy changes the form's font only while ParentFont is false, so the form has to count as
    // having its own font.
    SetParentFont(false);
    // The designer's classic form font; the font mapper substitutes it.
    Font()->SetName("MS Sans Serif");
    Font()->SetHeight(-11);
    Font()->SetColor(clWindowText);
    Font()->SetCharset(DEFAULT_CHARSET);
}

TForm::~TForm() {
    Destroying();
    // Done while the TForm part is still whole, so that destroying the window cannot start Close.
    // The cast gives null when no window was made or when the form sits inside a parent.
    if (auto* w = dynamic_cast<FormWidget*>(QtWidget(this))) w->Detach();
    DestroyHandle();
}

void TForm::CreateParams(TCreateParams& Params) {
    TWinControl::CreateParams(Params);
    Params.Style &= ~win::WS_CHILD;
}

TNativeWidget* TForm::CreateWidget(const TCreateParams& Params, TNativeWidget* ParentHandle) {
    QWidget* ParentWidget = ToQWidget(ParentHandle);
    // A form placed in a parent gets the ordinary control widget, without the close handling of
    // FormWidget.
    if (ParentWidget) return TWinControl::CreateWidget(Params, ParentHandle);
    auto* w = new FormWidget(this, this);
    w->setWindowTitle(QString::fromStdString(Params.Caption));
    return ToNative(w);
}

void TForm::Show() {
    SetVisible(true);
    // Makes the window if there is none yet; QtWidget only looks up an existing one.
    Handle();
    if (QWidget* w = QtWidget(this)) {
        // A hidden window comes up in front when shown; one already showing
        // is brought to the front.
        const bool wasShowing = w->isVisible();
        w->show();
        if (wasShowing) w->raise();
    }
    // Runs on each call of Show, also when the window was already up.
    DoShow();
}

void TForm::Close() {
    // Stops an OnClose handler that calls Close from recursing.
    if (FClosing) return;
    FClosing = true;
    try {
        DoClose();
        SetVisible(false);
        if (QtWidget(this)) QtWidget(this)->close();
    } catch (...) {
        // Were the flag left set after a throwing handler, later calls of Close would return at
        // once and the window system could close the window without OnClose.
        FClosing = false;
        throw;
    }
    FClosing = false;
    // Comes last, with FClosing already reset, because the owner may destroy the form in this
    // call.
    if (auto* owner = dynamic_cast<TFormOwner*>(Owner())) owner->FormClosed(this);
}

void TForm::ReadFormResource() {
    InitInheritedComponent(this, FormResourceName(ClassName()));
}

void TForm::SetVisible(bool Value) {
    if (ComponentState().Contains(csLoading)) {
        // The last value read wins, so a later false cancels an earlier true.
        FShowAfterLoad = Value;
        return;
    }
    TWinControl::SetVisible(Value);
}

void TForm::Loaded() {
    TWinControl::Loaded();
    const int screen = ScreenPixelsPerInch();
    if (FPixelsPerInch > 0 && screen != FPixelsPerInch) {
        ScaleBy(screen, FPixelsPerInch);
        FTextHeight = MulDiv(FTextHeight, screen, FPixelsPerInch);
        // Records the new resolution, so a second Loaded on the same screen does not scale again.
        // Going from 96 to 120, a TextHeight of 13 becomes 16.
        FPixelsPerInch = screen;
    }
    if (FShowAfterLoad) {
        FShowAfterLoad = false;
        // Calls the base directly, past the loading check in SetVisible, and after scaling, so the
        // window comes up at its final size.
        TWinControl::SetVisible(true);
    }
}

void TForm::ScaleBy(int M, int D) {
    if (M <= 0 || D <= 0)
        throw Exception("Invalid scale " + std::to_string(M) + "/" + std::to_string(D));
    if (M == D) return;
    // Taken from the unscaled form and applied last, so changes to fonts and children in between
    // do not affect the result. With 144 / 96 a client width of 320 becomes 480.
    const int cw = MulDiv(ClientWidth(), M, D);
    const int ch = MulDiv(ClientHeight(), M, D);
    if (!ParentFont()) Font()->SetHeight(MulDiv(Font()->Height(), M, D));
    for (TControl* c : ControlList())
        ScaleControl(c, M, D);
    SetClientWidth(cw);
    SetClientHeight(ch);
}

void TForm::SetBorderStyle(TFormBorderStyle Value) {
    if (Value == FBorderStyle) return;
    FBorderStyle = Value;
    ApplyBorder();
}

void TForm::SetBorderIcons(TBorderIcons Value) {
    if (Value == FBorderIcons) return;
    FBorderIcons = Value;
    ApplyBorder();
}

void TForm::SetPosition(TPosition Value) {
    // Only stored: PlaceWindow reads it when the window is made, so a window already made stays
    // where it is.
    FPosition = Value;
}

void TForm::CreateWnd() {
    TWinControl::CreateWnd();
    // Needs the widget made by the base call; without one ApplyBorder returns at once.
    ApplyBorder();
    PlaceWindow();
}

void TForm::ApplyBorder() {
    QWidget* w = QtWidget(this);
    if (!w || Parent()) return;
    Qt::WindowFlags flags = Qt::Window;
    const bool tool = FBorderStyle == bsToolWindow || FBorderStyle == bsSizeToolWin;
    if (FBorderStyle == bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // CustomizeWindowHint turns off Qt's default title bar buttons, so only those added below
        // appear. Without biSystemMenu there are none at all.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (tool) flags |= Qt::Tool;
        if (FBorderIcons.Contains(biSystemMenu)) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            const bool boxes = FBorderStyle != bsDialog && !tool;
            if (boxes && FBorderIcons.Contains(biMinimize)) flags |= Qt::WindowMinimizeButtonHint;
            // bsSingle can therefore have a minimise button but no maximise button, since its size
            // is fixed.
            if (boxes && FBorderIcons.Contains(biMaximize) && FBorderStyle == bsSizeable)
                flags |= Qt::WindowMaximizeButtonHint;
            // As on the system: the help button only where there are no
            // minimise and maximise buttons.
            if (FBorderIcons.Contains(biHelp) &&
                !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)))
                flags |= Qt::WindowContextHelpButtonHint;
        }
    }
    if (w->windowFlags() != flags) {
        // Changing the flags hides a Qt window, so it is shown again if it was visible; unchanged
        // flags skip this and avoid flicker.
        const bool visible = w->isVisible();
        w->setWindowFlags(flags);
        if (visible) w->show();
    }
    // Needed even when the flags are equal: without biMaximize, bsSizeable and bsSingle give the
    // same flags but differ in whether the user may resize.
    ApplyFixedSize();
}

void TForm::ApplyFixedSize() {
    QWidget* w = QtWidget(this);
    if (!w || Parent()) return;
    if (FBorderStyle == bsSizeable || FBorderStyle == bsSizeToolWin) {
        // Lifts the limits that an earlier fixed style may have left; these are Qt's own defaults.
        w->setMinimumSize(0, 0);
        w->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        w->setFixedSize(ClientWidth(), ClientHeight());
    }
}

void TForm::PlaceWindow() {
    if (Parent()) return;
    if (FPosition != poScreenCenter && FPosition != poDesktopCenter &&
        FPosition != poMainFormCenter && FPosition != poOwnerFormCenter)
        return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // Centres within the area left free by task bars. An area 1920 wide starting at 0 puts a 400
    // wide form at 760; a form 2000 wide starts at -40, overlapping both sides equally.
    const int x =
        static_cast<int>(area.left() + (static_cast<std::int64_t>(area.width()) - Width()) / 2);
    const int y =
        static_cast<int>(area.top() + (static_cast<std::int64_t>(area.height()) - Height()) / 2);
    SetBounds(x, y, Width(), Height());
}

void TForm::BoundsChanged() {
    // A fixed window takes its new size as its only size first.
    ApplyFixedSize();
    TWinControl::BoundsChanged();
}

void TForm::DoClose() {
    if (OnClose) OnClose(this);
}

void TForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TForm::TextChanged() {
    TWinControl::TextChanged();
}

} // namespace vcl
