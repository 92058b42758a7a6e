// TKestroAniProgress: a progress bar that fills its done part and its rest
// with two tiled stripe patterns, scrolls both one pixel per timer tick, writes
// the percent caption over them and lays a translucent frame on top. It can
// clip its window to a rounded rectangle and borrow the bitmaps of another bar
// of its class through Prototype.
#pragma once

#include "platform/vcl/Classes.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <memory>
#include <string>

class TKestroAniProgress : public vcl::TCustomControl {
public:
    VCL_CLASSINFO()

    enum ETextAlignment : unsigned char {
        ptaLeft = 0,
        ptaRight = 1,
        ptaCenter = 2,
        ptaPosition = 3
    };

    explicit TKestroAniProgress(vcl::TComponent* AOwner);
    ~TKestroAniProgress() override;

    // WM_CREATE goes to Create() and is not passed on; the rest goes to the
    // base.
    void Dispatch(void* Message) override;

    // Patterns split at Position, caption, then the overlay, onto Canvas.
    void ProgressPaint();
    // One animation step: the patterns move one pixel to the right.
    void OnMoveTimer(vcl::TObject* Sender);

    // ---- published properties
    // The own bitmaps; the stream reads their Data straight into them.
    vcl::TBitmap* MainBitmap() const { return FMainBitmap.get(); }
    vcl::TBitmap* BackBitmap() const { return FBackBitmap.get(); }
    vcl::TBitmap* ForeBitmap() const { return FForeBitmap.get(); }
    // Copy the picture into the own bitmap (null empties it); the caller
    // keeps its bitmap.
    void SetMainBitmap(vcl::TBitmap* Value);
    void SetBackBitmap(vcl::TBitmap* Value);
    void SetForeBitmap(vcl::TBitmap* Value);

    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    bool TextShadow() const { return FTextShadow; }
    void SetTextShadow(bool Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int AnimInterval() const { return FAnimInterval; }
    void SetAnimInterval(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int RoundValue() const { return FRoundValue; }
    void SetRoundValue(int Value);
    int TextXOffset() const { return FTextXOffset; }
    void SetTextXOffset(int Value);
    ETextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(ETextAlignment Value);
    vcl::TColor TextShadowColor() const { return FTextShadowColor; }
    void SetTextShadowColor(vcl::TColor Value);
    TKestroAniProgress* Prototype() const { return FPrototype; }
    void SetPrototype(TKestroAniProgress* Value);

    // ---- read-only state, for the demo and for inspection
    const std::string& CaptionText() const { return FCaption; }

    // For screen readers: a progress bar named by its Hint, or else by the
    // group box around it, whose value is Position on 0..Width with the
    // caption's text (also while the caption is hidden).
    vcl::TAccessibleRole AccessibleRole() const override { return vcl::arProgressBar; }
    std::string AccessibleName() const override;
    bool AccessibleValue(vcl::TAccessibleValue& Value) const override;
    // Horizontal brush origin of both patterns: 0 until the first tick, then
    // 1..width of the main pattern.
    int PatternOffset() const { return FPatternOffset; }
    const vcl::TTimer* AnimTimer() const { return FAnimTimer.get(); }
    // The bitmaps in effect: the own ones, or the prototype's own ones.
    vcl::TBitmap* ActiveMain() const { return FActiveMain; }
    vcl::TBitmap* ActiveBack() const { return FActiveBack; }
    vcl::TBitmap* ActiveFore() const { return FActiveFore; }

protected:
    void Paint() override;
    void Resize() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

    // Applies the rounded region while RoundValue is above 0. Virtual so a
    // descendant can watch when the shape is re-applied.
    virtual void SetProgressRegion();
    // The window-creation message.
    void Create();

private:
    void UpdateCaption();
    void PaintCaption();
    bool Reading() const { return ComponentState().Contains(vcl::csReading); }
    void UsePrototypeBitmaps(TKestroAniProgress* Source);

    bool FAnimated = false;
    bool FShowText = true;
    bool FTextShadow = false;
    int FPosition = 0;
    int FAnimInterval = 10;
    int FPatternOffset = 0;
    int FMargin = 0;
    int FRoundValue = 0;
    int FTextXOffset = 0;
    std::unique_ptr<vcl::TTimer> FAnimTimer;
    std::string FCaption;
    std::unique_ptr<vcl::TBitmap> FMainBitmap;
    std::unique_ptr<vcl::TBitmap> FBackBitmap;
    std::unique_ptr<vcl::TBitmap> FForeBitmap;
    vcl::TBitmap* FActiveMain = nullptr;
    vcl::TBitmap* FActiveBack = nullptr;
    vcl::TBitmap* FActiveFore = nullptr;
    TKestroAniProgress* FPrototype = nullptr;
    // The prototype as the component a removal notice names, taken while it
    // is alive: by the time the notice comes its derived part is gone.
    vcl::TComponent* FPrototypeComponent = nullptr;
    ETextAlignment FTextAlignment = ptaCenter;
    vcl::TColor FTextShadowColor = 0xFFFFFF;
};

namespace KestroAniProgress {
// Puts TKestroAniProgress on the designer's palette page "Samples".
void Register();
} // namespace KestroAniProgress
