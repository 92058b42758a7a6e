// Shared pieces of the TKestroAniProgress tests: a probe that counts repaint
// requests, paints, region passes and default-handled messages; crafted tiles
// whose every pixel has its own colour.
#pragma once

#include "controls/KestroAniProgress.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/win/Windows.h"
#include "tests/support/PixelSurface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace anitest {

class Probe : public TKestroAniProgress {
public:
    using TKestroAniProgress::Create;
    using TKestroAniProgress::TKestroAniProgress;

    int Invalidates = 0;
    int Paints = 0;
    int RegionPasses = 0;
    std::vector<vcl::Cardinal> DefaultHandled;

    void Invalidate() override {
        ++Invalidates;
        TKestroAniProgress::Invalidate();
    }
    void DefaultHandler(void* Message) override {
        if (Message) DefaultHandled.push_back(static_cast<vcl::TMessage*>(Message)->Msg);
        TKestroAniProgress::DefaultHandler(Message);
    }
    void ResetCounts() {
        Invalidates = Paints = RegionPasses = 0;
        DefaultHandled.clear();
    }

protected:
    void Paint() override {
        ++Paints;
        TKestroAniProgress::Paint();
    }
    void SetProgressRegion() override {
        ++RegionPasses;
        TKestroAniProgress::SetProgressRegion();
    }
};

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

// An opaque tile W x H whose pixel (x, y) is (16 + 8x, 16 + 8y, Blue): two
// tiles with different Blue never share a pixel, and no two pixels of one
// tile agree. W, H <= 28.
std::unique_ptr<vcl::TBitmap> MakeTile(int W, int H, std::uint8_t Blue);
Rgb TileColor(int X, int Y, std::uint8_t Blue);

// A 32-bit overlay W x H, premultiplied: column x is opaque
// (200, 10 + 7x, 40) when Alpha is 255, else that colour scaled by Alpha.
std::unique_ptr<vcl::TBitmap> MakeOverlay(int W, int H, std::uint8_t Alpha = 255);
Rgb OverlayColor(int X);

using testsupport::PixelSurface;
using testsupport::Px;

// The colour of a pixel read back, for comparing with the crafted colours.
inline Rgb RgbOf(Px p) {
    return Rgb{p.r, p.g, p.b};
}

// Paints the whole control (its Paint through the framework's buffer) and
// returns what it drew.
std::unique_ptr<PixelSurface> Render(vcl::TCustomControl& Control);

// A top-level form, shown nowhere, to parent controls that need a window.
std::unique_ptr<vcl::TForm> MakeForm();

} // namespace anitest
