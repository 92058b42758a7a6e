// TKestroProgress: a progress bar painted from one 32-bit bitmap holding two
// stacked images, the track above and the fill below. Each image is drawn in
// three slices (fixed caps of Margin columns, stretched middle) and blended
// with per-pixel alpha over the background colour. Position is in pixels;
// Position == Width is a full bar. While Animated, the fill pulses.
#pragma once

#include "platform/vcl/CustomControl.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <memory>
#include <string>

class TKestroProgress : public vcl::TCustomControl {
public:
    VCL_CLASSINFO()

    enum EProgressStyle : std::uint8_t { psBitToBit = 0, psStretch = 1 };
    enum ETextAlignment : std::uint8_t {
        ptaLeft = 0,
        ptaRight = 1,
        ptaCenter = 2,
        ptaPosition = 3
    };

    explicit TKestroProgress(vcl::TComponent* AOwner);
    ~TKestroProgress() override;

    // Background, track, fill and caption onto Canvas.
    void ProgressPaint();
    // One pulse step of the fill's constant alpha, then a repaint.
    void OnMoveTimer(vcl::TObject* Sender);

    vcl::TBitmap* Images() const { return FImages.get(); }
    // Copies Value's picture into the own bitmap (null empties it) and sizes
    // the control to one of its two images.
    void SetImages(vcl::TBitmap* Value);
    bool ShowText() const { return FShowText; }
    void SetShowText(bool Value);
    bool Animated() const { return FAnimated; }
    void SetAnimated(bool Value);
    // Reads back false where the system has no shadowed text.
    bool TextShadow() const { return FTextShadow; }
    void SetTextShadow(bool Value);
    int Position() const { return FPosition; }
    void SetPosition(int Value);
    int Margin() const { return FMargin; }
    void SetMargin(int Value);
    int TextXOffset() const { return FTextXOffset; }
    void SetTextXOffset(int Value);
    int AnimInterval() const { return FAnimInterval; }
    // Values below 1 are stored as 1.
    void SetAnimInterval(int Value);
    EProgressStyle Style() const { return FStyle; }
    void SetStyle(EProgressStyle Value);
    ETextAlignment TextAlignment() const { return FTextAlignment; }
    void SetTextAlignment(ETextAlignment Value);
    vcl::TColor TextShadowColor() const { return FTextShadowColor; }
    void SetTextShadowColor(vcl::TColor Value);
    // Another bar whose Images this one paints from. Not owned; the link is
    // dropped when that bar is destroyed.
    TKestroProgress* Prototype() const { return FPrototype; }
    void SetPrototype(TKestroProgress* Value);

    // Read-only views of the internal state, for diagnostics and tests.
    const std::string& CaptionText() const { return FCaption; }
    int PulseAlpha() const { return FPulseAlpha; }
    int PulseStep() const { return FPulseStep; }
    const vcl::TTimer* AnimTimer() const { return FAnimTimer.get(); }

    // For screen readers: a progress bar named by its Hint, or else by the
    // group box around it, whose value is Position on 0..Width with the
    // caption's text (also while the caption is hidden).
    vcl::TAccessibleRole AccessibleRole() const override { return vcl::arProgressBar; }
    std::string AccessibleName() const override;
    bool AccessibleValue(vcl::TAccessibleValue& Value) const override;

protected:
    void Paint() override;
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;

private:
    bool Reading() const { return ComponentState().Contains(vcl::csReading); }
    void PaintBitToBitFill(win::HDC Dest, win::HDC Source, int SW, int H, unsigned char Alpha);
    void Unlink();

    bool FShowText = true;
    bool FAnimated = false;
    bool FTextShadow = false;
    int FPosition = 0;
    int FMargin = 0;
    int FTextXOffset = 0;
    int FPulseAlpha = 255;
    int FPulseStep = 10;
    int FAnimInterval = 100;
    std::unique_ptr<vcl::TTimer> FAnimTimer;
    std::string FCaption;
    std::unique_ptr<vcl::TBitmap> FImages;
    TKestroProgress* FPrototype = nullptr;
    // The prototype as the component the removal notice names, taken while it
    // is alive: by the time the notice comes its derived part is gone.
    vcl::TComponent* FPrototypeComponent = nullptr;
    EProgressStyle FStyle = psBitToBit;
    ETextAlignment FTextAlignment = ptaCenter;
    vcl::TColor FTextShadowColor = 0xFFFFFF;
};

namespace KestroProgress {
// Puts TKestroProgress on the "Samples" page of the component palette.
void Register();
} // namespace KestroProgress
