// TKestroAniProgress: a progress bar that fills its done part and its rest
// with two tiled stripe patterns, scrolls both one pixel per timer tick, writes
// the percent caption over them and lays a translucent frame on top. It can
// clip its window to a rounded rectangle and borrow the bitmaps of another bar
// of its class through Prototype.
#pragma once

#include "controls/KestroBar.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class TKestroAniProgress : public TKestroBar {
public:
    VCL_CLASSINFO()

    // Members ptaLeft .. ptaPosition come with the shared base.
    using ETextAlignment = caption::ETextAlignment;

    explicit TKestroAniProgress(vcl::TComponent* AOwner);
    ~TKestroAniProgress() override;

    // WM_CREATE goes to Create() and is not passed on; the rest goes to the
    // base.
    void Dispatch(void* Message) override;

    // Patterns split at Position, caption, then the overlay, onto Canvas.
    void ProgressPaint();
    // One animation step: the patterns move one pixel to the right.
    void OnMoveTimer(vcl::TObject* Sender) override;
    // The frame, caps swapped when Mirrored.
    void PaintOverlay(bool Mirrored) override;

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

    // Animated, from the base, only switches the timer: no repaint and no
    // reset, so a stopped bar keeps its phase.

    int RoundValue() const { return FRoundValue; }
    // Negative values are stored as 0; an unchanged value does nothing.
    void SetRoundValue(int Value);
    // Another bar whose bitmaps this one paints with. Not owned; the link is
    // dropped when that bar is destroyed.
    TKestroAniProgress* Prototype() const {
        return static_cast<TKestroAniProgress*>(PrototypeBar());
    }
    void SetPrototype(TKestroAniProgress* Value);

    // ---- read-only state, for the demo and for inspection
    // Horizontal brush origin of both patterns: 0 until the first tick, then
    // 1..width of the main pattern.
    int PatternOffset() const { return FPatternOffset; }
    // The bitmaps in effect: the own ones, or the prototype's own ones.
    vcl::TBitmap* ActiveMain() const { return FActiveMain; }
    vcl::TBitmap* ActiveBack() const { return FActiveBack; }
    vcl::TBitmap* ActiveFore() const { return FActiveFore; }

protected:
    void Paint() override;
    void Resize() override;
    // While the timer runs, the next tick shows the new split.
    void RepaintForPosition() override;
    // Falls back to the own bitmaps, as clearing the link does.
    void PrototypeDestroyed() override;

    // Applies the rounded region while RoundValue is above 0. Virtual so a
    // descendant can watch when the shape is re-applied.
    virtual void SetProgressRegion();
    // The window-creation message.
    void Create();

private:
    void UsePrototypeBitmaps(TKestroAniProgress* Source);

    int FPatternOffset = 0;
    int FRoundValue = 0;
    std::unique_ptr<vcl::TBitmap> FMainBitmap;
    std::unique_ptr<vcl::TBitmap> FBackBitmap;
    std::unique_ptr<vcl::TBitmap> FForeBitmap;
    vcl::TBitmap* FActiveMain = nullptr;
    vcl::TBitmap* FActiveBack = nullptr;
    vcl::TBitmap* FActiveFore = nullptr;
};

namespace KestroAniProgress {
// Puts TKestroAniProgress on the designer's palette page "Samples".
void Register();
} // namespace KestroAniProgress
