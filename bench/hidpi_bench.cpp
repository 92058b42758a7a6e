// Cost of one ProgressPaint of TKestroProgress at the demo's size (350 x 20
// logical, caption on, Position 118) at device scales 1 and 2, painted into
// the control's own canvas on its off-screen buffer as a paint event does,
// against Qt's QProgressBar (Fusion style, text visible, same value and
// size) rendered into an image of the same device pixel ratio in the same
// run. CPU time; the ratios are printed last: ours against Qt at scale 2, and
// our scale-2 paint against our scale-1 paint (four times the pixels).
#include "bench/ProgressArt.h"
#include "bench/RatioReporter.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QImage>
#include <QProgressBar>
#include <QStyle>
#include <QStyleFactory>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr int kW = 350;
constexpr int kH = 20;
constexpr int kPosition = 118;

// The destination the first paint is copied to, in device pixels, its DC
// mapping logical units to them.
struct Target {
    vcl::TBitmap Bitmap;
    win::HDC DC = nullptr;
    explicit Target(int Scale) {
        Bitmap.SetPixelFormat(vcl::pf32bit);
        Bitmap.SetSize(kW * Scale, kH * Scale);
        DC = Bitmap.Canvas()->Handle();
        vcl::SetDCScale(DC, Scale);
    }
};

std::unique_ptr<TKestroProgress> DemoBar(TKestroProgress::EProgressStyle Style) {
    auto bar = std::make_unique<TKestroProgress>(nullptr);
    bar->SetBounds(0, 0, kW, kH);
    bar->SetColor(vcl::clBtnFace);
    bar->SetImages(bench::ProgressImages().get());
    bar->SetMargin(12);
    bar->SetTextXOffset(5);
    bar->SetStyle(Style);
    bar->SetTextAlignment(TKestroProgress::ptaPosition);
    bar->Font()->SetName("Segoe UI");
    bar->Font()->SetHeight(-12);
    bar->SetPosition(kPosition);
    return bar;
}

void Paint(benchmark::State& State, TKestroProgress::EProgressStyle Style) {
    const int scale = static_cast<int>(State.range(0));
    auto bar = DemoBar(Style);
    // One full paint makes the buffer at the target's scale and leaves the
    // canvas on it, as it is during every later paint event.
    Target t(scale);
    bar->PaintTo(t.DC, 0, 0);
    for (auto _ : State) {
        bar->ProgressPaint();
        win::GdiFlush();
        benchmark::ClobberMemory();
    }
}

void ProgressPaintBitToBit(benchmark::State& State) {
    Paint(State, TKestroProgress::psBitToBit);
}
void ProgressPaintStretch(benchmark::State& State) {
    Paint(State, TKestroProgress::psStretch);
}

void QtProgressBarPaint(benchmark::State& State) {
    const int scale = static_cast<int>(State.range(0));
    QProgressBar bar;
    bar.setStyle(QStyleFactory::create("Fusion"));
    bar.setRange(0, kW);
    bar.setValue(kPosition);
    bar.setTextVisible(true);
    bar.resize(kW, kH);
    bar.ensurePolished();
    QImage image(kW * scale, kH * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    for (auto _ : State) {
        bar.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(QtProgressBarPaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressPaintBitToBit)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressPaintStretch)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double qt1 = reporter.Time("QtProgressBarPaint/1");
    const double qt2 = reporter.Time("QtProgressBarPaint/2");
    for (const std::string name : {"ProgressPaintBitToBit", "ProgressPaintStretch"}) {
        const double one = reporter.Time(name + "/1");
        const double two = reporter.Time(name + "/2");
        if (one > 0 && qt1 > 0)
            std::printf("%s at 1x: %.2f us CPU, QProgressBar (Fusion, text) at 1x %.2f us CPU, "
                        "ratio %.3f (goal <= 0.2)\n",
                        name.c_str(), one, qt1, one / qt1);
        if (two > 0 && qt2 > 0)
            std::printf("%s at 2x: %.2f us CPU, QProgressBar (Fusion, text) at 2x %.2f us CPU, "
                        "ratio %.3f (goal <= 0.2)\n",
                        name.c_str(), two, qt2, two / qt2);
        if (one > 0 && two > 0)
            std::printf("%s 2x against 1x: ratio %.2f (goal <= 4.5, four times the pixels)\n",
                        name.c_str(), two / one);
    }
    return 0;
}
