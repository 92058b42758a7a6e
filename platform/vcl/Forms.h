// TForm: a top-level windowed control with its own Qt window.
#pragma once

#include "platform/vcl/WinControl.h"

namespace vcl {

enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition {
    poDesigned,
    poDefault,
    poDefaultPosOnly,
    poDefaultSizeOnly,
    poScreenCenter,
    poDesktopCenter,
    poMainFormCenter,
    poOwnerFormCenter
};

// The resolution forms are laid out for on this screen: the override when
// one is set (tests), else the primary screen's logical DPI, else 96.
int ScreenPixelsPerInch();
// 0 drops the override.
void SetScreenPixelsPerInch(int Value);

class TForm;

// Implemented by a component that owns forms and follows them (the
// application object): a form tells its owner when it has closed.
class TFormOwner {
public:
    virtual void FormClosed(TForm* Form) = 0;

protected:
    ~TFormOwner() = default;
};

class TForm : public TWinControl {
public:
    VCL_CLASSINFO()

    // Color clBtnFace, Font "MS Sans Serif" height -11, hidden until Show.
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Makes the window (if needed) and shows it.
    void Show();
    // Hides the window; OnClose runs first.
    void Close();

    // bsSizeable: the user may resize; every other style keeps the window
    // at its size (minimum = maximum).
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle Value);
    TBorderIcons BorderIcons() const { return FBorderIcons; }
    void SetBorderIcons(TBorderIcons Value);
    // Where the window goes when its window is made (poScreenCenter,
    // poDesktopCenter and poMainFormCenter centre it on the screen).
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition Value);
    // The resolution the form was designed at: a stream read on a screen of
    // another resolution scales the form (see Loaded). Values below 1 turn
    // scaling off.
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int Value) { FPixelsPerInch = Value; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int Value) { FTextHeight = Value; }
    // Kept for streams; create and destroy events always come outside the
    // constructor and destructor.
    bool OldCreateOrder() const { return FOldCreateOrder; }
    void SetOldCreateOrder(bool Value) { FOldCreateOrder = Value; }

    // Scales the client size, every control's bounds and every stored font
    // by M / D (rounded; both must be positive).
    void ScaleBy(int M, int D);

    // While loading, showing waits until the stream has been applied.
    void SetVisible(bool Value) override;
    // Scales from PixelsPerInch to the screen's resolution when they differ.
    void Loaded() override;

    TNotifyEvent OnClose;
    TNotifyEvent OnShow;

protected:
    // Reads the form's stream resource, named after the class ("TFORM1" for
    // TForm1). Derived forms call it first in their constructor body, where
    // their fields and handlers can be bound.
    void ReadFormResource();

    bool IsTopLevelWindow() const override { return Parent() == nullptr; }
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void BoundsChanged() override;
    TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget) override;
    void TextChanged() override;
    virtual void DoClose();
    virtual void DoShow();

private:
    friend class FormWidget;
    void ApplyBorder();
    void ApplyFixedSize();
    void PlaceWindow();

    bool FClosing = false;
    TFormBorderStyle FBorderStyle = bsSizeable;
    TBorderIcons FBorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition FPosition = poDesigned;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    bool FOldCreateOrder = false;
    bool FShowAfterLoad = false;
};

} // namespace vcl
