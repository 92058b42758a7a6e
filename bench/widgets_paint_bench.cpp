// Cost of one paint of KestroProgressWidget, the demo's bar as a Qt widget
// (350 x 20, caption over the fill, 12-pixel caps, filled 118 pixels), rendered
// into an image through QWidget::render in each fill style, against Qt's
// QProgressBar (Fusion, text visible) rendered the same way in the same run,
// and beside the component's own ProgressPaint. CPU time; ratios printed last.
#include "bench/DemoWidget.h"
#include "bench/ProgressArt.h"
#include "bench/RatioReporter.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

QPixmap DemoImages() {
    const auto bitmap = bench::ProgressImages();
    QImage image(bitmap->Width(), bitmap->Height(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(image.scanLine(y), bitmap->ScanLine(y),
                    static_cast<std::size_t>(image.width()) * 4);
    return QPixmap::fromImage(image);
}

void WidgetPaintBitToBit(benchmark::State& State) {
    bench::PaintDemoWidget(State, DemoImages(), KestroProgressWidget::psBitToBit, 1);
}
void WidgetPaintStretch(benchmark::State& State) {
    bench::PaintDemoWidget(State, DemoImages(), KestroProgressWidget::psStretch, 1);
}
void ControlPaintBitToBit(benchmark::State& State) {
    bench::PaintDemoBar(State, TKestroProgress::psBitToBit, 1);
}
void QtProgressBarPaint(benchmark::State& State) {
    bench::PaintFusionBar(State, 1);
}

} // namespace

BENCHMARK(QtProgressBarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(ControlPaintBitToBit)->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetPaintBitToBit)->Unit(benchmark::kMicrosecond);
BENCHMARK(WidgetPaintStretch)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double qt = reporter.Time("QtProgressBarPaint");
    for (const char* name : {"ControlPaintBitToBit", "WidgetPaintBitToBit", "WidgetPaintStretch"}) {
        const double ours = reporter.Time(name);
        if (ours > 0 && qt > 0)
            std::printf("%s: %.2f us CPU, QProgressBar (Fusion, text) %.2f us CPU, ratio %.3f\n",
                        name, ours, qt, ours / qt);
    }
    return 0;
}
