// Cost of one paint of KestroProgressWidget (the demo's bar, 350 x 20,
// caption over the fill) given a 2x picture, against the same widget given
// the 1x picture, both at scale 2, rendered through QWidget::render into an
// image of that density; and the same two at scale 1, where the 2x picture
// is drawn from its reduced 1x copy. Qt's Fusion bar at scale 1 is measured
// in the same run as the reference for the 1x paint. CPU time; ratios
// printed last.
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

// The demo's pictures at Ratio: the 1x ones with each pixel repeated, and
// a little of each pixel's place mixed in so that the 2x picture is not a
// copy of the 1x one.
QPixmap DemoImages(int Ratio) {
    const auto bitmap = bench::ProgressImages();
    QImage image(bitmap->Width() * Ratio, bitmap->Height() * Ratio,
                 QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(bitmap->ScanLine(y / Ratio));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = in[x / Ratio];
            const int odd = (x + y) % 2;
            out[x] = qRgba(qMin(qRed(c) + odd, qAlpha(c)), qGreen(c), qBlue(c), qAlpha(c));
        }
    }
    QPixmap p = QPixmap::fromImage(image);
    p.setDevicePixelRatio(Ratio);
    return p;
}

// State.range(0): the picture's density; State.range(1): the scale.
void PaintWidget(benchmark::State& State) {
    bench::PaintDemoWidget(State, DemoImages(static_cast<int>(State.range(0))),
                           KestroProgressWidget::psBitToBit, static_cast<int>(State.range(1)));
}

void QtProgressBarPaint(benchmark::State& State) {
    bench::PaintFusionBar(State, 1);
}

} // namespace

BENCHMARK(QtProgressBarPaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(PaintWidget)
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double qt = reporter.Time("QtProgressBarPaint");
    const double one1 = reporter.Time("PaintWidget/1/1"), two1 = reporter.Time("PaintWidget/2/1");
    const double one2 = reporter.Time("PaintWidget/1/2"), two2 = reporter.Time("PaintWidget/2/2");
    if (one2 > 0 && two2 > 0)
        std::printf("widget at scale 2, 2x picture %.2f us CPU against 1x picture %.2f us CPU: "
                    "ratio %.3f (goal <= 1.3)\n",
                    two2, one2, two2 / one2);
    if (one1 > 0 && two1 > 0)
        std::printf("widget at scale 1, 2x picture %.2f us CPU against 1x picture %.2f us CPU: "
                    "ratio %.3f (goal: about 1)\n",
                    two1, one1, two1 / one1);
    if (one1 > 0 && qt > 0)
        std::printf("widget at scale 1, 1x picture %.2f us CPU, QProgressBar (Fusion, text) "
                    "%.2f us CPU: ratio %.3f (bench_widgets' WidgetPaintBitToBit is the same "
                    "paint)\n",
                    one1, qt, one1 / qt);
    return 0;
}
