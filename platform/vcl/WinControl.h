// TWinControl: a control with its own window, here a Qt widget created on
// first need, and the children, tab order and painting that come with it.
#pragma once

#include "platform/vcl/Control.h"
#include "platform/vcl/WidgetEvents.h"
#include "platform/win/WindowHost.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

// Window parameters, filled by CreateParams before the window is made.
struct TCreateParams {
    std::string Caption;
    win::DWORD Style = 0;
    win::DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
};

// Told when a windowed control may have come onto the screen or gone off it.
class TShowingWatch {
public:
    virtual void ShowingChanged() = 0;

protected:
    ~TShowingWatch() = default;
};

class TWinControl : public TControl, private win::WindowHost, protected TWidgetEvents {
public:
    VCL_CLASSINFO()

    explicit TWinControl(TComponent* AOwner);
    // Destroys the child controls and then the window.
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const;
    const std::vector<TControl*>& ControlList() const { return FControls; }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl) override;

    // The window, created on first use together with the parents' windows.
    // Raises "Control 'Name' has no parent window" when the control has no
    // parent and is not a top-level window.
    win::HWND Handle();
    bool HandleAllocated() const { return FHandle != nullptr; }
    // Frees the window (and the children's windows); the next Handle()
    // creates it again.
    void DestroyHandle();
    // The control's widget; null until the window exists.
    TNativeWidget* Widget() const { return FWidget; }
    // A window the framework did not make, to live in without a parent
    // control: the control's window becomes a child of it, placed by Left,
    // Top, Width and Height. A parent control, once set, takes precedence.
    // The host must outlive the control's window; should it go first, the
    // control only loses its window. Setting another host moves the window.
    TNativeWidget* ParentWindow() const { return FParentWindow; }
    void SetParentWindow(TNativeWidget* Value);

    // Whether anyone can see the window: it exists, it and every widget
    // around it are shown, and its top-level window is neither minimised
    // nor unmapped.
    bool OnScreen() const;
    // Watches are told whenever that may have changed (also when the window
    // is made or freed). A watch removes itself before it goes.
    void AddShowingWatch(TShowingWatch* Watch);
    void RemoveShowingWatch(TShowingWatch* Watch);

    // Every message sent to the control arrives here; the base passes it to
    // DefaultHandler. Message points to a record starting with the 32-bit
    // message number (TMessage).
    virtual void Dispatch(void* Message);
    virtual void DefaultHandler(void* Message);
    // Builds a TMessage and sends it through Dispatch; returns its Result.
    LRESULT Perform(Cardinal Msg, WPARAM WParam = 0, LPARAM LParam = 0);

    int TabOrder() const;
    void SetTabOrder(int Value);
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool Value);
    bool DoubleBuffered() const { return FDoubleBuffered; }
    void SetDoubleBuffered(bool Value) { FDoubleBuffered = Value; }
    virtual bool CanFocus() const;
    // Whether the control holds a place in its parent's tab order: only a
    // class that publishes TabOrder does, so that the places a form stores
    // are the places it gets back. Labels and self-painted bars hold none.
    virtual bool HasTabOrder() const;
    virtual void SetFocus();
    virtual bool Focused() const;

    void Invalidate() override;
    void Update() override;

    // Paints this control and its children into DC with the top-left corner
    // at (X, Y), without an event loop; a child's window region clips it.
    virtual void PaintTo(win::HDC DC, int X, int Y);

    // Also puts the tab order read from a stream into effect.
    void Loaded() override;

    // What screen readers are told about a control that paints itself, or a
    // form: arDefault leaves the widget toolkit's own description (as the
    // standard controls, the toolkit's own widgets, always do); a top-level
    // window is a window named by its caption. An empty name falls back to
    // the toolkit's. A control with a value fills Value and returns true.
    virtual TAccessibleRole AccessibleRole() const {
        return IsTopLevelWindow() ? arWindow : arDefault;
    }
    virtual std::string AccessibleName() const {
        return IsTopLevelWindow() ? Caption() : std::string();
    }
    virtual bool AccessibleValue(TAccessibleValue& Value) const {
        (void)Value;
        return false;
    }

protected:
    void NotifyControls(void (TControl::*Change)()) override;
    virtual bool IsTopLevelWindow() const { return false; }
    virtual void CreateParams(TCreateParams& Params);
    // Makes the widget for the window; parentWidget is null for a top-level
    // window. The base makes a plain widget that fills itself with Color and
    // routes paint and size events back to the control.
    virtual TNativeWidget* CreateWidget(const TCreateParams& Params, TNativeWidget* ParentWidget);
    // After the widget and the handle exist and WM_CREATE was sent.
    virtual void CreateWnd() {}
    // Before the widget and the handle go.
    virtual void DestroyWnd() {}
    // SetWindowLongA(GWL_STYLE) changed the window's style.
    virtual void WindowStyleChanged(win::LONG OldStyle, win::LONG NewStyle);
    // WM_PAINT's default handling. The base paints nothing (the widget
    // draws its background itself).
    virtual void PaintHandler(TMessage& Message);

    // Mouse from the widget; a release inside the control clicks it.
    virtual void MouseDown(int X, int Y) {
        (void)X;
        (void)Y;
    }
    virtual void MouseUp(int X, int Y);

    void ColorChanged() override;
    void FontChanged() override;
    void TextChanged() override;
    void VisibleChanged() override;
    void EnabledChanged() override;
    void BoundsChanged() override;
    void SetCursor(TCursor Value) override;

    // Copies a 32-bit top-down pixel block (W x H, Stride bytes per row) to
    // DC at (X, Y), opaque, covering LogicalW x LogicalH of DC's units (the
    // block is in device pixels when DC has a device scale).
    static void CopyPixelsToDC(win::HDC DC, int X, int Y, const std::uint8_t* Bits, int W, int H,
                               int Stride, int LogicalW, int LogicalH);
    void PaintChildrenTo(win::HDC DC, int X, int Y);
    // Inside the widget's paint event: the rectangle being painted, and a
    // way to put a 32-bit top-down pixel block (client-sized) on the widget,
    // opaque; Whole false copies only the update rectangle. The block is in
    // device pixels at Scale (see WidgetScale).
    bool InWidgetPaint() const { return FInWidgetPaint; }
    TRect WidgetUpdateRect() const { return FUpdateRect; }
    void DrawToWidget(const std::uint8_t* Bits, int W, int H, int Stride, bool Whole,
                      double Scale = 1.0);
    // Device pixels per logical unit on the widget's screen; 1 without one.
    double WidgetScale() const;

private:
    friend class TControl;
    void RegionChanged() override;
    void StyleChanged(win::LONG OldStyle, win::LONG NewStyle) override;
    void CreateHandle();
    void ApplyGeometry();
    TWinControl* EventControl() override { return this; }
    void WidgetResized(int W, int H) override;
    void WidgetPaint(const TRect& UpdateRect) override;
    void WidgetMouseDown(int X, int Y) override { MouseDown(X, Y); }
    void WidgetMouseUp(int X, int Y) override { MouseUp(X, Y); }
    void WidgetDestroyed() override;
    void WidgetShowingChanged() override;
    // A child window: under a parent control or a host window.
    bool IsChildWindow() const { return Parent() || FParentWindow; }
    void ApplyTabOrder();
    void SortTabList();
    void ApplyWidgetState();
    // Whether the widget tells Qt it covers what lies under it.
    void ApplyHostOpacity();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    std::vector<TShowingWatch*> FShowingWatches;
    win::HWND FHandle = nullptr;
    TNativeWidget* FWidget = nullptr;
    TNativeWidget* FParentWindow = nullptr;
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FCreating = false;
    bool FApplyingGeometry = false;
    bool FInWidgetPaint = false;
    TRect FUpdateRect;
    int FReadTabOrder = -1;
};

// The classic constructor for a control hosted in a foreign window: no owner
// component (the caller owns the control) and ParentWindow set.
template <class T> T* CreateParented(TNativeWidget* ParentWindow) {
    T* control = new T(nullptr);
    control->SetParentWindow(ParentWindow);
    return control;
}

} // namespace vcl
