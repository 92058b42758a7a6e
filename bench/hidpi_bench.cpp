// Cost of one ProgressPaint of TKestroProgress at the demo's size (350 x 20
// logical, caption on, Position 118) at device scales 1 and 2, painted into
// the control's own canvas on its off-screen buffer as a paint event does,
// against Qt's QProgressBar (Fusion style, text visible, same value and
// size) rendered into an image of the same device pixel ratio in the same
// run. CPU time; the ratios are printed last: ours against Qt at scale 2, and
// our scale-2 paint against our scale-1 paint (four times the pixels).
#include "bench/ProgressArt.h"
#include "bench/RatioReporter.h"
#include <QApplication>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

void ProgressPaintBitToBit(benchmark::State& State) {
    bench::PaintDemoBar(State, TKestroProgress::psBitToBit, static_cast<int>(State.range(0)));
}
void ProgressPaintStretch(benchmark::State& State) {
    bench::PaintDemoBar(State, TKestroProgress::psStretch, static_cast<int>(State.range(0)));
}
void QtProgressBarPaint(benchmark::State& State) {
    bench::PaintFusionBar(State, static_cast<int>(State.range(0)));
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
