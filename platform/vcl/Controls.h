// Controls: TControl (position, size, colour, font, visibility), TWinControl
// (a control with its own window, here a Qt widget created on first need)
// and TCustomControl (a windowed control that paints itself on a canvas).
#pragma once

#include "platform/vcl/AccessibleTypes.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/win/WindowHost.h"

#include <memory>
#include <string>
#include <vector>

namespace vcl {

// The native window behind a windowed control. What it is, only the
// framework's own sources know (QtBridge.h); everything above sees a handle.
class TNativeWidget;

class TWinControl;

using TCursor = std::int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;
const TIdentMap& CursorIdents();

// How a control names its help topic: by keyword or by context number.
enum THelpType { htKeyword, htContext };
using THelpContext = int;

enum TControlStyleFlag { csAcceptsControls, csCaptureMouse, csClickEvents, csOpaque, csSetCaption };
using TControlStyle = TSet<TControlStyleFlag>;

class TControl : public TComponent {
public:
    VCL_CLASSINFO()

    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    TWinControl* Parent() const { return FParent; }
    virtual void SetParent(TWinControl* AParent);

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int Value) { SetBounds(Value, FTop, FWidth, FHeight); }
    void SetTop(int Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
    void SetWidth(int Value) { SetBounds(FLeft, FTop, Value, FHeight); }
    void SetHeight(int Value) { SetBounds(FLeft, FTop, FWidth, Value); }
    // Negative sizes count as 0. Resize runs after every size change.
    virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
    TRect BoundsRect() const;

    // (0, 0, ClientWidth, ClientHeight).
    TRect ClientRect() const;
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int Value);
    void SetClientHeight(int Value);

    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool Value);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible, and every parent visible.
    bool Showing() const;
    bool Enabled() const { return FEnabled; }
    virtual void SetEnabled(bool Value);

    TColor Color() const { return FColor; }
    // Also turns ParentColor off.
    void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    // True: takes the parent's colour now and follows its later changes.
    void SetParentColor(bool Value);

    TFont* Font() const { return FFont.get(); }
    // Copies the attributes (Assign); like any font change, turns ParentFont off.
    void SetFont(TFont* Value) { FFont->Assign(Value); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool Value);

    const std::string& Caption() const { return FText; }
    void SetCaption(const std::string& Value) { SetText(Value); }
    const std::string& Text() const { return FText; }
    void SetText(const std::string& Value);
    const std::string& Hint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool ShowHint() const { return FShowHint; }
    void SetShowHint(bool Value) { FShowHint = Value; }
    THelpType HelpType() const { return FHelpType; }
    void SetHelpType(THelpType Value) { FHelpType = Value; }
    const std::string& HelpKeyword() const { return FHelpKeyword; }
    void SetHelpKeyword(const std::string& Value) { FHelpKeyword = Value; }
    THelpContext HelpContext() const { return FHelpContext; }
    void SetHelpContext(THelpContext Value) { FHelpContext = Value; }
    TCursor Cursor() const { return FCursor; }
    virtual void SetCursor(TCursor Value);

    TControlStyle ControlStyle() const { return FControlStyle; }
    void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }

    // Marks the whole control for painting; the paint follows from the
    // event loop, several requests giving one paint. No-op without a window.
    virtual void Invalidate();
    // Paints now whatever is marked.
    virtual void Update();
    void Repaint() {
        Invalidate();
        Update();
    }

    TNotifyEvent OnClick;
    TNotifyEvent OnResize;

    void Loaded() override;

protected:
    // After every change of Width or Height (also before a window exists).
    virtual void Resize();
    virtual void Click();
    // Hooks for descendants; the base does the bookkeeping around them.
    virtual void ColorChanged() { Invalidate(); }
    virtual void FontChanged() { Invalidate(); }
    virtual void TextChanged() { Invalidate(); }
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void BoundsChanged() {}
    // The parent's colour or font changed: follow it when ParentColor /
    // ParentFont is on.
    void ParentColorChanged();
    void ParentFontChanged();
    // Insets of the non-client area (Left, Top, Right, Bottom widths).
    virtual TRect NonClientInsets() const { return TRect{}; }

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TWinControl;
    void FontAttributesChanged();

    TWinControl* FParent = nullptr;
    int FLeft = 0;
    int FTop = 0;
    int FWidth = 0;
    int FHeight = 0;
    bool FVisible = true;
    bool FEnabled = true;
    TColor FColor = clWindow;
    bool FParentColor = true;
    bool FParentFont = true;
    bool FSyncingFont = false;
    std::unique_ptr<TFont> FFont;
    std::string FText;
    std::string FHint;
    bool FShowHint = false;
    TCursor FCursor = crDefault;
    THelpType FHelpType = htContext;
    std::string FHelpKeyword;
    THelpContext FHelpContext = 0;
    TControlStyle FControlStyle;
};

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

class TWinControl : public TControl, private win::WindowHost {
public:
    VCL_CLASSINFO()

    explicit TWinControl(TComponent* AOwner);
    // Destroys the child controls and then the window.
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    TControl* Controls(int Index) const;
    const std::vector<TControl*>& ControlList() const { return FControls; }
    void InsertControl(TControl* AControl);
    void RemoveControl(TControl* AControl);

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
    friend class WinControlWidget;
    void RegionChanged() override;
    void StyleChanged(win::LONG OldStyle, win::LONG NewStyle) override;
    void CreateHandle();
    void ApplyGeometry();
    void WidgetResized(int W, int H);
    void WidgetPaint(const TRect& UpdateRect);
    void ApplyTabOrder();
    void SortTabList();
    void ApplyWidgetState();

    std::vector<TControl*> FControls;
    std::vector<TWinControl*> FTabList;
    win::HWND FHandle = nullptr;
    TNativeWidget* FWidget = nullptr;
    bool FTabStop = false;
    bool FDoubleBuffered = false;
    bool FCreating = false;
    bool FApplyingGeometry = false;
    bool FInWidgetPaint = false;
    TRect FUpdateRect;
    int FReadTabOrder = -1;
};

// A windowed control that paints itself: Paint draws on Canvas, which is
// ready (cleared to Color, Font set) whenever Paint runs.
class TCustomControl : public TWinControl {
public:
    VCL_CLASSINFO()

    explicit TCustomControl(TComponent* AOwner);
    ~TCustomControl() override;

    TCanvas* Canvas() const;
    void PaintTo(win::HDC DC, int X, int Y) override;

protected:
    virtual void Paint();
    void PaintHandler(TMessage& Message) override;

private:
    class ControlCanvas;
    friend class ControlCanvas;
    // Makes the paint buffer the client size in device pixels at Scale, its
    // DC mapping logical units to them (kept while size and scale stay).
    void EnsureBuffer(double Scale);
    // Erases in Color and runs Paint into the buffer.
    void PaintToBuffer(double Scale);
    void FreeBuffer();

    std::unique_ptr<ControlCanvas> FCanvas;
    win::HDC FBufferDC = nullptr;
    win::HBITMAP FBufferBitmap = nullptr;
    std::uint8_t* FBufferBits = nullptr;
    int FBufferWidth = 0;
    int FBufferHeight = 0;
    double FBufferScale = 1.0;
};

} // namespace vcl
