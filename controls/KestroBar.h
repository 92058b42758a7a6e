// TKestroBar: what both progress bars share, written once. The caption and
// its settings, the position it shows, the end-cap margin, the animation
// timer and its interval, the watch on a prototype bar, and the answers to
// screen readers. A bar derives from it and adds its images, its paint, its
// animation step and its property table (which lists the shared properties
// in the bar's own stream order).
//
// The setters here follow the rules both bars have in common; where the bars
// differ, the base leaves a hook: SetAnimated is virtual, a changed position
// repaints through RepaintForPosition, and a destroyed prototype is reported
// through PrototypeDestroyed.
#pragma once

#include "drawing/ProgressCaption.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <string>

class TKestroBar : public vcl::TCustomControl {
public:
    VCL_CLASSINFO()

    // The caption's placement, one enumeration for both bars; its members
    // are reached through the bar's class, as TKestroProgress::ptaCenter.
    using ETextAlignment = caption::ETextAlignment;
    static constexpr ETextAlignment ptaLeft = caption::ptaLeft;
    static constexpr ETextAlignment ptaRight = caption::ptaRight;
    static constexpr ETextAlignment ptaCenter = caption::ptaCenter;
    static constexpr ETextAlignment ptaPosition = caption::ptaPosition;

    ~TKestroBar() override;

    // One animation step, run by the timer's tick.
    virtual void OnMoveTimer(vcl::TObject* Sender) = 0;
    // One animation step now: the pulse or the patterns move on by one tick.
    void Step() { OnMoveTimer(nullptr); }
    // A face that draws the bar through PaintBody decides when it steps and
    // gives it its shape: the bar's own timer then never runs (Animated only
    // records the wish) and the bar never asks for a window of its own.
    void SetDrawnByFace(bool Value);
    bool DrawnByFace() const { return FDrawnByFace; }

    // ---- the picture in parts, for a host that composes it itself (turned
    // or mirrored): the bar under its caption, the caption, and what lies
    // over the caption, at Width x Height in logical units.
    // Erases in Color and paints the bar without caption or overlay into the
    // bar's own paint buffer at Scale, which it returns (32 bits, device
    // pixels); the caption and the overlay then go onto the same buffer.
    vcl::TBitmap& PaintBody(double Scale);
    // Text in the bar's caption settings (font, inset, alignment, shadow)
    // for a bar whose fill is Position long; Mirrored: the fill lies at the
    // right end. TextColor clNone keeps the font's colour.
    void PaintCaptionText(const std::u16string& Text, bool Mirrored, vcl::TColor TextColor);
    // What lies over the caption, mirrored as asked; nothing by default.
    virtual void PaintOverlay(bool Mirrored) { (void)Mirrored; }

    bool ShowText() const { return FShowText; }
    // Rebuilds the caption whenever the flag turns (or stays) on.
    void SetShowText(bool Value);
    bool Animated() const { return FAnimated; }
    // Switches the timer; no repaint here.
    virtual void SetAnimated(bool Value);
    // Reads back false where the system has no shadowed text.
    bool TextShadow() const { return FTextShadow; }
    void SetTextShadow(bool Value);
    int Position() const { return FPosition; }
    // An unchanged value does nothing; otherwise the caption follows (while
    // shown) and RepaintForPosition decides on the repaint.
    void SetPosition(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int TextXOffset() const { return FTextXOffset; }
    void SetTextXOffset(int Value);
    int AnimInterval() const { return FAnimInterval; }
    // Values below 1 are stored as 1.
    void SetAnimInterval(int Value);
    ETextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(ETextAlignment Value);
    vcl::TColor TextShadowColor() const { return FTextShadowColor; }
    void SetTextShadowColor(vcl::TColor Value);

    // Read-only views of the internal state, for diagnostics and tests.
    const std::string& CaptionText() const { return FCaption; }
    const vcl::TTimer* AnimTimer() const { return FAnimTimer.get(); }

    // For screen readers: a progress bar named by its Hint, or else by the
    // group box around it, whose value is Position on 0..Width with the
    // caption's text (also while the caption is hidden).
    vcl::TAccessibleRole AccessibleRole() const override { return vcl::arProgressBar; }
    std::string AccessibleName() const override;
    bool AccessibleValue(vcl::TAccessibleValue& Value) const override;

protected:
    // The timer starts disabled at AnimInterval milliseconds; the framework
    // runs it only while the bar is on the screen, so a step is only taken
    // where it can be seen. The bar paints double-buffered.
    TKestroBar(vcl::TComponent* AOwner, int AnimInterval);

    // Marks the bar as going and stops its timer, so that no tick reaches
    // what the bar is about to release. Each bar's destructor calls it first.
    void BeginDestroy();

    // The repaint of a changed position; the base always repaints.
    virtual void RepaintForPosition();
    // The margin taken from a prototype: stored without a repaint.
    void CopyMargin(int Value) { FMargin = Value; }
    bool Reading() const { return ComponentState().Contains(vcl::csReading); }
    // False while PaintBody runs: the caption and the overlay stay out.
    bool PaintingWhole() const { return !FBodyOnly; }

    // The caption onto Canvas from this bar's settings; the caller checks
    // ShowText.
    void PaintCaption();

    // The linked prototype; a bar casts it back to its own class, the only
    // class its SetPrototype accepts.
    TKestroBar* PrototypeBar() const { return FPrototype; }
    // Links Value (null unlinks) and keeps the framework's watch on it, so
    // the link is dropped when that bar is destroyed.
    void LinkPrototype(TKestroBar* Value);
    // The prototype was destroyed and the link is already gone; the bar lets
    // go of whatever it borrowed from it. Only pointers may be compared here.
    virtual void PrototypeDestroyed() {}

    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    void UpdateCaption();

    bool FShowText = true;
    bool FAnimated = false;
    bool FTextShadow = false;
    bool FDrawnByFace = false;
    bool FBodyOnly = false;
    int FPosition = 0;
    int FMargin = 0;
    int FTextXOffset = 0;
    int FAnimInterval;
    std::unique_ptr<vcl::TTimer> FAnimTimer;
    std::string FCaption;
    TKestroBar* FPrototype = nullptr;
    // The prototype as the component a removal notice names, taken while it
    // is alive: by the time the notice comes its derived part is gone.
    vcl::TComponent* FPrototypeComponent = nullptr;
    ETextAlignment FTextAlignment = ptaCenter;
    vcl::TColor FTextShadowColor = 0xFFFFFF;
};

// The caption of the nearest group box around Control; empty when there is
// none. Names a bar for screen readers when it has no Hint.
std::string GroupCaption(const vcl::TControl* Control);

// Turns a 32-bit bitmap's columns right for left.
void MirrorColumns(vcl::TBitmap& Bitmap);
