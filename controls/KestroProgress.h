// TKestroProgress: a progress bar painted from one 32-bit bitmap holding two
// stacked images, the track above and the fill below. Each image is drawn in
// three slices (fixed caps of Margin columns, stretched middle) and blended
// with per-pixel alpha over the background colour. Position is in pixels;
// Position == Width is a full bar. While Animated, the fill pulses.
#pragma once

#include "controls/KestroBar.h"
#include "platform/vcl/Graphics.h"

#include <cstdint>
#include <memory>

class TKestroProgress : public TKestroBar {
public:
    VCL_CLASSINFO()

    enum EProgressStyle : std::uint8_t { psBitToBit = 0, psStretch = 1 };
    // Members ptaLeft .. ptaPosition come with the shared base.
    using ETextAlignment = caption::ETextAlignment;

    explicit TKestroProgress(vcl::TComponent* AOwner);
    ~TKestroProgress() override;

    // Background, track, fill and caption onto Canvas.
    void ProgressPaint();
    // One pulse step of the fill's constant alpha, then a repaint.
    void OnMoveTimer(vcl::TObject* Sender) override;

    vcl::TBitmap* Images() const { return FImages.get(); }
    // Copies Value's picture into the own bitmap (null empties it) and sizes
    // the control to one of its two images.
    void SetImages(vcl::TBitmap* Value);
    // Restarts the pulse at full alpha; stopping repaints at once.
    void SetAnimated(bool Value) override;
    EProgressStyle Style() const { return FStyle; }
    void SetStyle(EProgressStyle Value);
    // Another bar whose Images this one paints from. Not owned; the link is
    // dropped when that bar is destroyed.
    TKestroProgress* Prototype() const { return static_cast<TKestroProgress*>(PrototypeBar()); }
    void SetPrototype(TKestroProgress* Value);

    // Read-only views of the internal state, for diagnostics and tests.
    int PulseAlpha() const { return FPulseAlpha; }
    int PulseStep() const { return FPulseStep; }

protected:
    void Paint() override;

private:
    void PaintBitToBitFill(win::HDC Dest, win::HDC Source, int SW, int H, unsigned char Alpha);

    int FPulseAlpha = 255;
    int FPulseStep = 10;
    std::unique_ptr<vcl::TBitmap> FImages;
    EProgressStyle FStyle = psBitToBit;
};

namespace KestroProgress {
// Puts TKestroProgress on the "Samples" page of the component palette.
void Register();
} // namespace KestroProgress
