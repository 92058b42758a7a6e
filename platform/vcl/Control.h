// TControl: position, size, colour, font, visibility, and the cursors, help
// and style flags every control carries.
#pragma once

#include "platform/vcl/AccessibleTypes.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"

#include <cstdint>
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

    // The link to the parent is kept by the windowed control's unit, which
    // knows both sides: InsertControl and RemoveControl set it.
    TWinControl* Parent() const;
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
    // Passes a change of this control's colour or font on to the controls it
    // holds (Change is ParentColorChanged or ParentFontChanged); a plain
    // control holds none.
    virtual void NotifyControls(void (TControl::*Change)()) { (void)Change; }
    // Lets a control it holds go (the windowed control's RemoveControl).
    virtual void RemoveControl(TControl* AControl) { (void)AControl; }
    // Insets of the non-client area (Left, Top, Right, Bottom widths).
    virtual TRect NonClientInsets() const { return TRect{}; }

    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    friend class TWinControl;
    void FontAttributesChanged();

    // The parent as a control; Parent() hands it out as the windowed control
    // it always is.
    TControl* FParent = nullptr;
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

} // namespace vcl
