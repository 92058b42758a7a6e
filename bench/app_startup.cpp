// Start-up to the first painted frame: the demo's form read from its stream,
// beside the same window built in code from Qt's stock widgets, in one run.
// Both start from a running QApplication (offscreen), so process start-up,
// which both share, is left out.
#include "app/Unit1.h"
#include "bench/QtReferenceWindow.h"
#include "bench/RatioReporter.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"

#include <QApplication>
#include <QProgressBar>
#include <QStyleFactory>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

// Counts paint events of one widget.
class PaintWatch : public QObject {
public:
    // Installed on the application object, the filter sees the events of every widget, so
    // eventFilter has to compare the receiver with FWidget.
    explicit PaintWatch(QWidget* W) : FWidget(W) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool Painted() const { return FPainted; }
    bool eventFilter(QObject* O, QEvent* E) override {
        if (O == FWidget && E->type() == QEvent::Paint) FPainted = true;
        // False lets the event go on to its receiver; true would swallow it and nothing would be
        // painted.
        return false;
    }

private:
    QWidget* FWidget;
    bool FPainted = false;
};

// Shows Top and runs the event loop until Last gets a paint event, giving up with false after 1000
// rounds. The watch exists before show(), so a paint sent during that call is noticed too.
bool RunUntilPainted(QWidget* Last, QWidget* Top) {
    PaintWatch watch(Last);
    Top->show();
    for (int i = 0; i < 1000 && !watch.Painted(); ++i)
        QApplication::processEvents();
    return watch.Painted();
}

void DemoFormStartup(benchmark::State& State) {
    for (auto _ : State) {
        auto* form = new TForm1(nullptr);
        form->Show();
        QWidget* top = vcl::QtWidget(form);
        if (!RunUntilPainted(vcl::QtWidget(form->KestroAniProgress1), top))
            State.SkipWithError("no paint");
        // Runs after a missed paint as well, since SkipWithError does not leave the loop body.
        // Deletion and the events it leaves behind are part of the measured time, in both
        // benchmarks alike.
        delete form;
        QApplication::processEvents();
    }
}

void QtReferenceStartup(benchmark::State& State) {
    for (auto _ : State) {
        QWidget* w = BuildQtReferenceWindow(false);
        auto bars = w->findChildren<QProgressBar*>();
        if (!RunUntilPainted(bars.last(), w)) State.SkipWithError("no paint");
        delete w;
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(DemoFormStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(QtReferenceStartup)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
    // Qt picks its platform plugin when the application object starts, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vcl::Application->Initialize();
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter(bench::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // MinTime adds a suffix to the full benchmark name; these lookups work because the reporter
    // also files times under the bare function name. A benchmark that was filtered out gives 0,
    // and no ratio is printed.
    const double demo = reporter.Time("DemoFormStartup"), qt = reporter.Time("QtReferenceStartup");
    if (demo > 0 && qt > 0)
        std::printf("start-up to first painted frame: demo %.3f ms, Qt reference %.3f ms, ratio "
                    "%.2f (goal <= 1.0)\n",
                    demo, qt, demo / qt);
    return 0;
}
