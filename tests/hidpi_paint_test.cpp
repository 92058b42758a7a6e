// Both bars painted through a device context with a device scale, as on a
// high-density screen: at whole scales the picture away from the caption is
// the 1x picture with each pixel repeated s x s times while the caption gains
// detail; at fractional scales edges land on rounded device pixels with no
// gap between slices; the stripes scroll one logical pixel per step.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/DeviceScale.h"
#include "tests/aniprogress_fixture.h"
#include "tests/hidpi_support.h"
#include "tests/win_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using testsupport::PixelSurface;
using testsupport::Px;

const double kScales[] = {1.0, 1.25, 1.5, 2.0, 3.0};

int Dev(int v, double s) {
    return static_cast<int>(std::floor(v * s + 0.5));
}

// Paints a control at scale s into a fresh device-sized surface.
std::unique_ptr<PixelSurface> PaintAt(vcl::TCustomControl& c, double s) {
    auto d = std::make_unique<PixelSurface>(Dev(c.Width(), s), -Dev(c.Height(), s), 32);
    d->Fill(Px{1, 254, 1, 255}); // never a bar colour: shows what was left unpainted
    vcl::SetDCScale(d->dc(), s);
    c.PaintTo(d->dc(), 0, 0);
    return d;
}

// Columns of the two-image picture: upper half (track) and lower half
// (fill) differ in every column and in green.
std::unique_ptr<vcl::TBitmap> ColumnPicture(int W, int H) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* row = b->ScanLine(y);
        for (int x = 0; x < W; ++x) {
            row[x * 4 + 0] = static_cast<std::uint8_t>(250 - 6 * x);
            row[x * 4 + 1] = y < H / 2 ? 40 : 200;
            row[x * 4 + 2] = static_cast<std::uint8_t>(6 * x + 7);
            row[x * 4 + 3] = 255;
        }
    }
    return b;
}

std::unique_ptr<TKestroProgress> MakeProgress(TKestroProgress::EProgressStyle Style, bool Text) {
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, 350, 20);
    bar->SetColor(0x030201);
    auto pic = ColumnPicture(28, 40);
    bar->SetImages(pic.get());
    bar->SetMargin(12);
    bar->SetStyle(Style);
    bar->SetPosition(213);
    bar->SetShowText(Text);
    return bar;
}

std::unique_ptr<anitest::Probe> MakeAni(bool Text, bool Overlay) {
    auto bar = std::make_unique<anitest::Probe>(nullptr);
    bar->SetBounds(0, 0, 120, 18);
    bar->SetMainBitmap(anitest::MakeTile(5, 3, 0x60).get());
    bar->SetBackBitmap(anitest::MakeTile(4, 3, 0xE0).get());
    if (Overlay) bar->SetForeBitmap(anitest::MakeOverlay(20, 18, 160).get());
    bar->SetMargin(6);
    bar->SetPosition(47);
    bar->SetShowText(Text);
    bar->OnMoveTimer(nullptr);
    bar->OnMoveTimer(nullptr);
    return bar;
}

struct BarCase {
    const char* Name;
    std::function<std::unique_ptr<vcl::TCustomControl>(bool Text)> Make;
};

const BarCase kBars[] = {
    {"bit-to-bit", [](bool t) { return MakeProgress(TKestroProgress::psBitToBit, t); }},
    {"stretch", [](bool t) { return MakeProgress(TKestroProgress::psStretch, t); }},
    {"animated patterns", [](bool t) { return MakeAni(t, true); }},
};

TEST(ScaledPaint, WholeScalesRepeatEachPixelAndOnlyTheCaptionGainsDetail) {
    for (const BarCase& c : kBars) {
        const auto plain = c.Make(false);
        const auto captioned = c.Make(true);
        const auto one = PaintAt(*captioned, 1);
        const hidpitest::Box caption = hidpitest::CaptionBox(*one, *PaintAt(*plain, 1));
        ASSERT_FALSE(caption.Empty()) << c.Name << ": the caption drew nothing";
        for (const int s : {2, 3}) {
            const auto big = PaintAt(*captioned, s);
            ASSERT_TRUE(hidpitest::RepeatsEachPixel(*big, *one, s, caption))
                << c.Name << " scale " << s;
            EXPECT_TRUE(hidpitest::CaptionHasDeviceDetail(*big, caption, s))
                << c.Name << " scale " << s << ": the caption is the 1x one enlarged";
        }
    }
}

bool IsFill(Px p) {
    return p.g == 200 && p.a == 255;
}
bool IsPicture(Px p) {
    return (p.g == 200 || p.g == 40) && (p.r - 7) % 6 == 0 && p.b == 250 - (p.r - 7);
}

TEST(ScaledPaint, FillEdgeLandsOnTheRoundedDevicePixelWithNoGapBetweenSlices) {
    for (const auto style : {TKestroProgress::psBitToBit, TKestroProgress::psStretch}) {
        const auto bar = MakeProgress(style, false);
        const auto one = PaintAt(*bar, 1);
        const int mid = one->height() / 2;
        int edge = 0;
        while (edge < one->width() && IsFill(one->Get(edge, mid)))
            ++edge;
        ASSERT_GT(edge, 0);
        ASSERT_LT(edge, one->width());
        for (const double s : kScales) {
            const auto d = PaintAt(*bar, s);
            const int y = Dev(mid, s);
            int deviceEdge = 0;
            while (deviceEdge < d->width() && IsFill(d->Get(deviceEdge, y)))
                ++deviceEdge;
            EXPECT_EQ(deviceEdge, Dev(edge, s)) << "style " << style << " scale " << s;
            for (int x = 0; x < d->width(); ++x)
                ASSERT_TRUE(IsPicture(d->Get(x, y)))
                    << "style " << style << " scale " << s << ": column " << x << " unpainted";
        }
    }
}

// Offset of the row after a step against the row before: the k for which
// after(x) = before(x - k) over the whole row.
int RowShift(const PixelSurface& before, const PixelSurface& after, int y, int span) {
    for (int k = 0; k <= span; ++k) {
        bool same = true;
        for (int x = span; x < before.width() && same; ++x)
            same = after.Get(x, y) == before.Get(x - k, y);
        if (same) return k;
    }
    return -1;
}

TEST(ScaledPaint, StripesScrollOneLogicalPixelPerStep) {
    for (const double s : kScales) {
        const auto bar = MakeAni(false, false);
        bar->SetPosition(120); // one pattern over the whole bar
        int moved = 0;
        auto before = PaintAt(*bar, s);
        for (int step = 0; step < 4; ++step) {
            bar->OnMoveTimer(nullptr);
            auto after = PaintAt(*bar, s);
            const int k = RowShift(*before, *after, Dev(9, s), Dev(3, s));
            // One logical pixel: the device pixels it spans where it lies.
            EXPECT_TRUE(k == static_cast<int>(std::floor(s)) || k == static_cast<int>(std::ceil(s)))
                << "scale " << s << " step " << step << " moved " << k;
            moved += k;
            before = std::move(after);
        }
        EXPECT_NEAR(moved, 4 * s, 1.0) << "scale " << s;
    }
}

} // namespace
