// TCustomControl: a windowed control that paints itself on a canvas.
#pragma once

#include "platform/vcl/WinControl.h"

#include <cstdint>
#include <memory>

namespace vcl {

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
    // Erases in Color and runs Paint into the control's own buffer at Scale
    // (device pixels), without a window; the canvas stays on the buffer.
    TBitmap& PaintIntoBuffer(double Scale);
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
    TBitmap FBuffer;                     // 32 bits, in device pixels
    win::HDC FBufferDC = nullptr;        // FBuffer selected, mapped at FBufferScale
    win::HGDIOBJ FBufferStock = nullptr; // what a new DC holds, to let go of FBuffer
    double FBufferScale = 1.0;
};

} // namespace vcl
