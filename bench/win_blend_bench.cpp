// GdiAlphaBlend beside QPainter::drawImage (same rectangles, same opacity,
// same pixel memory) and beside memcpy of the destination's bytes. The
// summary at the end prints the ratios the goals are stated in:
//   1:1 blend / QPainter <= 0.85 at constant alpha 255, <= 0.6 at 55,
//   4->326 stretch / QPainter <= 0.35, 1:1 blend / memcpy <= 2.5.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/DibSurface.h"
#include "bench/RatioReporter.h"
#include "platform/win/Windows.h"

using namespace win;

namespace {

using Surface = bench::DibSurface;

enum class Art { Bar, Mixed };

// Bar: opaque inside with translucent, rounded-looking edges, like the
// progress images. Mixed: every alpha value, spread over the image.
void Paint(Surface& s, Art art) {
    const int w = s.image.width(), h = s.image.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(s.image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int a = 255;
            if (art == Art::Mixed) {
                // 37 is odd, so stepping x visits all 256 alpha values before one repeats; the
                // 350-pixel rows of the mixed pairs therefore hold every alpha. For example, x =
                // 7, y = 0 gives 259 & 255 = 3.
                a = (x * 37 + y * 101) & 255;
            } else {
                // Distance to the nearest border: 0, 1 and 2 give alpha 60, 120 and 180, and from
                // 3 on the pixel stays at 255. In the 4-pixel-wide source of the stretch pairs the
                // distance never passes 1, so that picture holds just alphas 60 and 120 and has no
                // opaque pixel.
                const int edge = std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y));
                if (edge < 3) a = 60 + edge * 60;
            }
            // AC_SRC_ALPHA expects colours already multiplied by their alpha. The modulus keeps
            // red within 40 to 189, and blue falls to 105 in the last of the 20 rows, so no
            // channel leaves its range.
            row[x] = qPremultiply(qRgba(40 + x % 150, 120, 200 - y * 5, a));
        }
    }
}

void FillDestination(Surface& d) {
    d.image.fill(qRgba(230, 230, 230, 255));
}

void BlendGdi(benchmark::State& state, int sw, int dw, int ca, Art art) {
    Surface src(sw, 20), dst(dw, 20);
    Paint(src, art);
    FillDestination(dst);
    // The constant alpha scales each pixel's own alpha: at 55, an edge pixel of alpha 60 counts as
    // about 60 * 55 / 255 = 13.
    const BLENDFUNCTION bf{AC_SRC_OVER, 0, static_cast<BYTE>(ca), AC_SRC_ALPHA};
    for (auto _ : state) {
        GdiAlphaBlend(dst.dc, 0, 0, dw, 20, src.dc, 0, 0, sw, 20, bf);
        benchmark::ClobberMemory();
    }
    // Items are destination pixels, so a 1:1 pass counts 7000 and a stretch to 326 counts 6520,
    // whatever the source width.
    state.SetItemsProcessed(state.iterations() * dw * 20);
}

void BlendQt(benchmark::State& state, int sw, int dw, int ca, Art art) {
    Surface src(sw, 20), dst(dw, 20);
    Paint(src, art);
    FillDestination(dst);
    // Opened once before the loop, so its set-up is not timed. It is declared after dst and so is
    // destroyed first, as a painter must end before its image goes.
    QPainter p(&dst.image);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.setOpacity(ca / 255.0);
    for (auto _ : state) {
        p.drawImage(QRect(0, 0, dw, 20), src.image, QRect(0, 0, sw, 20));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * dw * 20);
}

// Copies 28000 bytes, the size of a 350 x 20 destination at 4 bytes a pixel.
void Memcpy(benchmark::State& state) {
    std::vector<unsigned char> from(350 * 20 * 4, 7), to(350 * 20 * 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv) {
    struct Pair {
        // Suffix shared by both benchmarks of a pair; the summary rebuilds the full names from it,
        // so the prefixes there must match those used at registration.
        std::string name;
        int sw, dw, ca;
        Art art;
    };
    const Pair pairs[] = {
        {"1to1_bar_ca255", 350, 350, 255, Art::Bar},
        {"1to1_bar_ca55", 350, 350, 55, Art::Bar},
        {"1to1_mixed_ca255", 350, 350, 255, Art::Mixed},
        {"1to1_mixed_ca55", 350, 350, 55, Art::Mixed},
        {"stretch4to326_ca255", 4, 326, 255, Art::Bar},
        {"stretch4to326_ca55", 4, 326, 55, Art::Bar},
    };
    for (const Pair& p : pairs) {
        benchmark::RegisterBenchmark(("GdiAlphaBlend/" + p.name).c_str(), BlendGdi, p.sw, p.dw,
                                     p.ca, p.art);
        benchmark::RegisterBenchmark(("QPainter/" + p.name).c_str(), BlendQt, p.sw, p.dw, p.ca,
                                     p.art);
    }
    benchmark::RegisterBenchmark("memcpy/350x20x4", Memcpy);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    const double copy = recorder.Time("memcpy/350x20x4");
    std::printf("\nSummary (CPU time ratios, lower is faster):\n");
    for (const Pair& p : pairs) {
        const std::string g = "GdiAlphaBlend/" + p.name, q = "QPainter/" + p.name;
        // A benchmark filter on the command line can leave out either half, and then there is no
        // ratio to form.
        if (!recorder.Ran(g) || !recorder.Ran(q)) continue;
        // The stretch goal holds at both opacities, so width is tested first: stretch4to326_ca55
        // gets 0.35, while 1to1_mixed_ca55 gets 0.6.
        const double goal = p.sw != p.dw ? 0.35 : p.ca == 255 ? 0.85 : 0.6;
        const double ratio = recorder.Time(g) / recorder.Time(q);
        std::printf("  %-22s GdiAlphaBlend/QPainter = %5.2f (goal <= %.2f: %s)", p.name.c_str(),
                    ratio, goal, ratio <= goal ? "met" : "NOT met");
        // Only the 1:1 pairs write as many bytes as the memcpy run copies. The second test avoids
        // dividing by zero when that run was filtered out.
        if (p.sw == p.dw && copy > 0) {
            const double vsCopy = recorder.Time(g) / copy;
            std::printf("   GdiAlphaBlend/memcpy = %5.2f (goal <= 2.5: %s)", vsCopy,
                        vsCopy <= 2.5 ? "met" : "NOT met");
        }
        std::printf("\n");
    }
    benchmark::Shutdown();
    return 0;
}
