// Cost of one ProgressPaint of TKestroProgress at the demo's size (350 x 20,
// caption on, Position 118) in each fill style, painted into the control's
// own canvas on its off-screen buffer as a paint event does, against Qt's own
// QProgressBar (Fusion style, text visible, the same value and size) rendered
// into an image in the same run. Timed on CPU time, which other work on a
// shared machine disturbs less than wall time; the ratios are printed last.
#include "bench/ProgressArt.h"
#include "bench/RatioReporter.h"
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void ProgressPaintBitToBit(benchmark::State& State) {
    bench::PaintDemoBar(State, TKestroProgress::psBitToBit, 1);
}
void ProgressPaintStretch(benchmark::State& State) {
    bench::PaintDemoBar(State, TKestroProgress::psStretch, 1);
}
void QtProgressBarPaint(benchmark::State& State) {
    bench::PaintFusionBar(State, 1);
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
