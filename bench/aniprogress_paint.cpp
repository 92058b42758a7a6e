// Cost of painting TKestroAniProgress at the demo's size (350 x 17, caption
// and frame overlay on) against Qt's own busy progress bar (range 0..0,
// Fusion style) rendered at the same size in the same run. Both draw into an
// off-screen 32-bit image; the ratios are printed at the end. Both run on
// this one thread, so the ratio is taken on CPU time, which a machine busy
// with other work disturbs far less than wall time.
#include "bench/RatioReporter.h"
#include "controls/KestroAniProgress.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

constexpr int kW = 350;
constexpr int kH = 17;

// Diagonal stripes, 17 x 17, in two shades of one hue.
std::unique_ptr<vcl::TBitmap> Stripes(std::uint8_t R, std::uint8_t G, std::uint8_t B) {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(kH, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < kH; ++x, p += 4) {
            const bool dark = ((x + y) / 4) % 2 == 0;
            p[0] = dark ? B / 2 : B;
            p[1] = dark ? G / 2 : G;
            p[2] = dark ? R / 2 : R;
            p[3] = 255;
        }
    }
    return b;
}

// A translucent frame, premultiplied: opaque-ish edges, clear inside.
std::unique_ptr<vcl::TBitmap> Frame() {
    auto b = std::make_unique<vcl::TBitmap>();
    b->SetPixelFormat(vcl::pf32bit);
    b->SetSize(kH, kH);
    for (int y = 0; y < kH; ++y) {
        std::uint8_t* p = b->ScanLine(y);
        for (int x = 0; x < kH; ++x, p += 4) {
            const bool edge = x < 2 || y < 2 || x >= kH - 2 || y >= kH - 2;
            const std::uint8_t a = edge ? 200 : 40;
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(255 * a / 255 / 2);
            p[3] = a;
        }
    }
    return b;
}

// The destination a paint is copied to: a 32-bit bitmap of the bar's size.
struct Target {
    vcl::TBitmap Bitmap;
    win::HDC DC = nullptr;
    Target() {
        Bitmap.SetPixelFormat(vcl::pf32bit);
        Bitmap.SetSize(kW, kH);
        DC = Bitmap.Canvas()->Handle();
    }
};

std::unique_ptr<TKestroAniProgress> DemoBar() {
    auto bar = std::make_unique<TKestroAniProgress>(nullptr);
    bar->SetBounds(0, 0, kW, kH);
    bar->SetMainBitmap(Stripes(40, 160, 60).get());
    bar->SetBackBitmap(Stripes(200, 200, 200).get());
    bar->SetForeBitmap(Frame().get());
    bar->SetMargin(5);
    bar->Font()->SetName("Segoe UI");
    bar->Font()->SetSize(8);
    bar->Font()->SetStyle({vcl::fsBold});
    bar->SetShowText(true);
    bar->SetPosition(118);
    return bar;
}

void AniProgressFullPaint(benchmark::State& State) {
    auto bar = DemoBar();
    Target t;
    for (auto _ : State) {
        bar->PaintTo(t.DC, 0, 0);
        benchmark::ClobberMemory();
    }
}

void AniProgressStepAndPaint(benchmark::State& State) {
    auto bar = DemoBar();
    Target t;
    for (auto _ : State) {
        bar->OnMoveTimer(nullptr);
        bar->PaintTo(t.DC, 0, 0);
        benchmark::ClobberMemory();
    }
}

void QtBusyProgressBarPaint(benchmark::State& State) {
    QProgressBar bar;
    bar.setRange(0, 0);
    bar.resize(kW, kH);
    bar.ensurePolished();
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        bar.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(QtBusyProgressBarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(AniProgressFullPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(AniProgressStepAndPaint)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double qt = reporter.Time("QtBusyProgressBarPaint");
    for (const char* name : {"AniProgressFullPaint", "AniProgressStepAndPaint"}) {
        const double ours = reporter.Time(name);
        if (ours > 0 && qt > 0)
            std::printf(
                "%s: %.2f us CPU, busy QProgressBar %.2f us CPU, ratio %.3f (goal <= 0.08)\n", name,
                ours, qt, ours / qt);
    }
    return 0;
}
