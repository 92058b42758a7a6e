// The Qt Quick face against Qt Quick Controls' own bar, in one run:
//  - CpuPerSecond: a window of 40 animating KestroAniProgressBar (its default
//    interval) beside a window of 40 indeterminate Fusion ProgressBars, each
//    shown for a second; the process's CPU seconds per second of wall time
//    (the goal is at most 0.5), taken as the benchmark's manual time.
//  - ChangedBarFrame: a window of 40 still bars in which one bar's value
//    changes, then one frame is made (the window grabbed), against the same
//    with 40 Fusion bars. CPU time of the thread.
// Runs on any platform; offscreen it takes the software scene graph.
#include "bench/RatioReporter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickImageProvider>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <ctime>
#include <memory>

#ifndef PD_QML_DIR
#error "PD_QML_DIR names the build's QML import folder"
#endif

namespace {

constexpr int kBars = 40;

class StripeProvider : public QQuickImageProvider {
public:
    StripeProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString& id, QSize* size, const QSize&) override {
        QImage tile(16, 20, QImage::Format_ARGB32_Premultiplied);
        const bool done = id == QLatin1String("done");
        tile.fill(done ? QColor(60, 110, 200) : QColor(200, 200, 200));
        QPainter p(&tile);
        p.setPen(QPen(done ? QColor(90, 150, 240) : QColor(225, 225, 225), 4));
        p.drawLine(0, 20, 16, 0);
        if (size) *size = tile.size();
        return tile;
    }
};

// A window of kBars bars made from Bar, a QML object text using `index`.
std::unique_ptr<QQuickView> Window(const QString& Imports, const QString& Bar) {
    auto view = std::make_unique<QQuickView>();
    view->engine()->addImportPath(QStringLiteral(PD_QML_DIR));
    view->engine()->addImageProvider(QStringLiteral("stripes"), new StripeProvider);
    const QString qml = Imports + QStringLiteral(R"(
Column {
    width: 220
    Repeater {
        model: %1
        %2
    }
})")
                                      .arg(kBars)
                                      .arg(Bar);
    view->setResizeMode(QQuickView::SizeViewToRootObject);
    QQmlComponent component(view->engine());
    component.setData(qml.toUtf8(), QUrl());
    if (component.isError()) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        std::exit(1);
    }
    auto* root = qobject_cast<QQuickItem*>(component.create());
    view->setContent(QUrl(), nullptr, root);
    view->show();
    return view;
}

const QString kKestroImports = QStringLiteral("import QtQuick\nimport KestroProgress\n");
const QString kFusionImports = QStringLiteral("import QtQuick\nimport QtQuick.Controls.Fusion\n");

QString KestroBar(const QString& Extra) {
    return QStringLiteral(R"(KestroAniProgressBar {
            width: 200; height: 20
            value: (index %% 10) / 10
            mainBitmap: "image://stripes/done"
            backBitmap: "image://stripes/rest"
            %1
        })")
        .replace(QStringLiteral("%%"), QStringLiteral("%"))
        .arg(Extra);
}

QString FusionBar(const QString& Extra) {
    return QStringLiteral("ProgressBar { width: 200; height: 20; value: (index % 10) / 10; %1 }")
        .arg(Extra);
}

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void RunFor(int Msecs) {
    QEventLoop loop;
    QTimer::singleShot(Msecs, &loop, &QEventLoop::quit);
    loop.exec();
}

void CpuPerSecond(benchmark::State& State, const QString& Imports, const QString& Bar) {
    auto view = Window(Imports, Bar);
    RunFor(500); // first frames, pictures and textures
    for (auto _ : State) {
        QElapsedTimer wall;
        const double cpu0 = ProcessCpuSeconds();
        wall.start();
        RunFor(1000);
        const double cpu = ProcessCpuSeconds() - cpu0;
        State.SetIterationTime(cpu / (static_cast<double>(wall.nsecsElapsed()) * 1e-9));
    }
}

void CpuPerSecondKestro(benchmark::State& State) {
    CpuPerSecond(State, kKestroImports, KestroBar(QStringLiteral("animated: true")));
}
void CpuPerSecondFusion(benchmark::State& State) {
    CpuPerSecond(State, kFusionImports, FusionBar(QStringLiteral("indeterminate: true")));
}

void ChangedBarFrame(benchmark::State& State, const QString& Imports, const QString& Bar) {
    auto view = Window(Imports, Bar);
    RunFor(300);
    QQuickItem* changing = view->rootObject()->childItems().value(7);
    if (!changing) {
        State.SkipWithError("no bar");
        return;
    }
    int step = 0;
    view->grabWindow();
    for (auto _ : State) {
        changing->setProperty("value", (++step % 100) / 100.0);
        QImage frame = view->grabWindow();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

void ChangedBarFrameKestro(benchmark::State& State) {
    ChangedBarFrame(State, kKestroImports, KestroBar(QString()));
}
void ChangedBarFrameFusion(benchmark::State& State) {
    ChangedBarFrame(State, kFusionImports, FusionBar(QString()));
}

} // namespace

BENCHMARK(CpuPerSecondFusion)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(CpuPerSecondKestro)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ChangedBarFrameFusion)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChangedBarFrameKestro)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" &&
        qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter cpu(bench::Clock::Real);
    benchmark::RunSpecifiedBenchmarks(&cpu);
    // Manual time is CPU seconds per wall second, shown in milliseconds.
    const double kestro = cpu.Time("CpuPerSecondKestro") / 1000;
    const double fusion = cpu.Time("CpuPerSecondFusion") / 1000;
    if (cpu.Ran("CpuPerSecondKestro") && cpu.Ran("CpuPerSecondFusion"))
        std::printf("CPU per second, %d bars: KestroAniProgressBar %.3f, Fusion ProgressBar %.3f,"
                    " ratio %.2f (goal: at most 0.5 CPU per second)\n",
                    kBars, kestro, fusion, fusion > 0 ? kestro / fusion : 0.0);
    const double frameK = cpu.Time("ChangedBarFrameKestro");
    const double frameF = cpu.Time("ChangedBarFrameFusion");
    if (frameK > 0 && frameF > 0)
        std::printf("One changed bar's frame (wall time): KestroAniProgressBar %.1f us, Fusion"
                    " ProgressBar %.1f us, ratio %.2f\n",
                    frameK, frameF, frameK / frameF);
    benchmark::Shutdown();
    return 0;
}
