// Cost of one ProgressPaint of TKestroProgress at the demo's size (350 x 20,
// caption on, Position 118) in each fill style, painted into the control's
// own canvas on its off-screen buffer as a paint event does, against Qt's own
// QProgressBar (Fusion style, text visible, the same value and size) rendered
// into an image in the same run. Timed on CPU time, which other work on a
// shared machine disturbs less than wall time; the ratios are printed last.
#include "bench/ProgressArt.h"
#include "bench/RatioReporter.h"
#include "controls/KestroProgress.h"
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
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kW = 350;
constexpr int kH = 20;
constexpr int kPosition = 118;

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
    auto bar = DemoBar(Style);
    // One full paint sets up the buffer and leaves the canvas on it, as it is
    // during every later paint event.
    Target t;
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
    QProgressBar bar;
    bar.setStyle(QStyleFactory::create("Fusion"));
    bar.setRange(0, kW);
    bar.setValue(kPosition);
    bar.setTextVisible(true);
    bar.resize(kW, kH);
    bar.ensurePolished();
    QImage image(kW, kH, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : State) {
        bar.render(&image);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(QtProgressBarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressPaintBitToBit)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProgressPaintStretch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double qt = reporter.Time("QtProgressBarPaint");
    for (const char* name : {"ProgressPaintBitToBit", "ProgressPaintStretch"}) {
        const double ours = reporter.Time(name);
        if (ours > 0 && qt > 0)
            std::printf("%s: %.2f us CPU, QProgressBar (Fusion, text) %.2f us CPU, ratio %.3f "
                        "(goal <= 0.06)\n",
                        name, ours, qt, ours / qt);
    }
    return 0;
}
