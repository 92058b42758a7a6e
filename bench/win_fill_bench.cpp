// Pattern fills and caption text of the Windows layer beside references
// measured in the same run: a pattern FillRect of a bar (with and without
// making the brush first, as a paint does) beside memcpy of the same bytes,
// and DrawTextA of a caption beside QPainter::drawText of it on a QImage of
// the same size. The ratios are printed at the end.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/DibSurface.h"
#include "bench/RatioReporter.h"
#include "platform/win/Windows.h"

using namespace win;

namespace {

// Not a multiple of the 32-pixel tile: with the origin at 0 a row takes nine whole tiles and 12
// pixels of a tenth.
constexpr int kW = 300;
constexpr int kH = 20;

using Surface = bench::DibSurface;

// Stripes four pixels wide, 32 x 20, as the bars' patterns are.
void Stripes(Surface& s) {
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < 32; ++x) {
            // Assumes rows packed at 32 * 4 = 128 bytes, so the surface must be exactly 32 wide.
            // The bytes run blue, green, red, alpha.
            std::uint8_t* p = s.bits + (y * 32 + x) * 4;
            // Columns 0 to 3 are dark, 4 to 7 light, and so on. The period of 8 divides 32, so
            // neighbouring tiles join without a break.
            const bool dark = (x / 4) % 2 == 0;
            p[0] = dark ? 200 : 240;
            p[1] = dark ? 90 : 150;
            p[2] = dark ? 40 : 90;
            p[3] = 255;
        }
}

// With makeBrush set, creating and deleting the brush is timed along with the fill; otherwise one
// brush made before the loop serves every pass.
void PatternFill(benchmark::State& state, bool makeBrush) {
    Surface tile(32, kH), dst(kW, kH);
    Stripes(tile);
    const RECT r{0, 0, kW, kH};
    HBRUSH kept = makeBrush ? nullptr : CreatePatternBrush(tile.bmp);
    int origin = 0;
    for (auto _ : state) {
        // The origin runs 1, 2, ... 31, 0 and round again, so successive fills start at different
        // columns of the tile.
        SetBrushOrgEx(dst.dc, ++origin & 31, 0, nullptr);
        HBRUSH b = makeBrush ? CreatePatternBrush(tile.bmp) : kept;
        FillRect(dst.dc, &r, b);
        // Without this each pass would leak a GDI brush. Deleting a pattern brush leaves its
        // bitmap alone, so tile.bmp can serve the next pass.
        if (makeBrush) DeleteObject(b);
        benchmark::ClobberMemory();
    }
    if (kept) DeleteObject(kept);
}

void Memcpy(benchmark::State& state) {
    std::vector<unsigned char> from(kW * kH * 4, 7), to(kW * kH * 4);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

LOGFONTA CaptionFont() {
    LOGFONTA lf{};
    // A negative height asks for the character height rather than the cell height, here 12 pixels,
    // which corresponds to setPixelSize(12) in CaptionQPainter.
    lf.lfHeight = -12;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "Segoe UI");
    return lf;
}

void CaptionDrawText(benchmark::State& state) {
    Surface dst(kW, kH);
    const LOGFONTA lf = CaptionFont();
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ old = SelectObject(dst.dc, font);
    SetBkMode(dst.dc, TRANSPARENT);
    SetTextColor(dst.dc, RGB(20, 20, 20));
    RECT r{0, 0, kW, kH};
    for (auto _ : state) {
        // The length of -1 means the text ends at its null byte. DT_VCENTER takes effect only
        // together with DT_SINGLELINE.
        DrawTextA(dst.dc, "42%", -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        benchmark::ClobberMemory();
    }
    // The font has to be out of the device context before it is deleted, so the earlier one goes
    // back first.
    SelectObject(dst.dc, old);
    DeleteObject(font);
}

// The painter is opened, given its font and pen, and ended inside the timed loop, whereas
// CaptionDrawText selects its font and colours once beforehand; the caption ratio includes that
// difference.
void CaptionQPainter(benchmark::State& state) {
    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("Open Sans"));
    font.setPixelSize(12);
    font.setBold(true);
    for (auto _ : state) {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QColor(20, 20, 20));
        p.drawText(QRect(0, 0, kW, kH), Qt::AlignCenter, QStringLiteral("42%"));
        p.end();
        benchmark::ClobberMemory();
    }
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QGuiApplication, whose constructor picks the platform plugin. The
    // application in turn must exist before the caption benchmark uses fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("PatternFill/brush_made_each_fill", PatternFill, true);
    benchmark::RegisterBenchmark("PatternFill/brush_kept", PatternFill, false);
    benchmark::RegisterBenchmark("memcpy/300x20x4", Memcpy);
    benchmark::RegisterBenchmark("Caption/DrawTextA", CaptionDrawText);
    benchmark::RegisterBenchmark("Caption/QPainter_drawText", CaptionQPainter);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter recorder;
    benchmark::RunSpecifiedBenchmarks(&recorder);
    std::printf("\nSummary (CPU time ratios, lower is faster):\n");
    // Stays the divisor for both fill ratios, so the loop below prints nothing when the memcpy run
    // gave no time, for instance because it was filtered out.
    const double copy = recorder.Time("memcpy/300x20x4");
    for (const char* name : {"PatternFill/brush_made_each_fill", "PatternFill/brush_kept"})
        if (copy > 0 && recorder.Ran(name))
            std::printf("  %-34s / memcpy of the same bytes = %5.2f\n", name,
                        recorder.Time(name) / copy);
    const double qt = recorder.Time("Caption/QPainter_drawText");
    if (qt > 0 && recorder.Ran("Caption/DrawTextA"))
        std::printf("  %-34s / QPainter::drawText       = %5.2f\n", "Caption/DrawTextA",
                    recorder.Time("Caption/DrawTextA") / qt);
    benchmark::Shutdown();
    return 0;
}
