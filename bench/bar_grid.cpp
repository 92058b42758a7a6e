// A window of 40 animated bars for the CPU measurement in a real X server
// (bench/bars_cpu.sh): KestroAniProgressWidgets with striped patterns, or
// Fusion QProgressBars in their busy state, in the same grid.
//   bar_grid ani|qt [shown|hidden|minimised] [INTERVAL_MS]
// Without an interval the bars keep the widget's default.
// "hidden" and "minimised" show the window first, then take it away after
// half a second, as a user would; unmapping is done from outside.
#include <KestroProgress/KestroAniProgressWidget.h>

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStyleFactory>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

constexpr int kBars = 40;
constexpr int kColumns = 2;
constexpr int kW = 300;
constexpr int kH = 20;

QPixmap Stripes(QColor A, QColor B) {
    QPixmap p(32, kH);
    p.fill(A);
    QPainter g(&p);
    for (int x = 0; x < 32; x += 8)
        g.fillRect(x, 0, 4, kH, B);
    return p;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    const bool ours = argc > 1 && std::strcmp(argv[1], "ani") == 0;
    const char* mode = argc > 2 ? argv[2] : "shown";
    const int interval = argc > 3 ? std::atoi(argv[3]) : 0;

    QWidget window;
    window.setWindowTitle(ours ? "Bar grid: ani" : "Bar grid: qt");
    window.resize(kColumns * (kW + 10) + 10, (kBars / kColumns) * (kH + 6) + 10);
    const QPixmap main = Stripes(QColor(40, 90, 200), QColor(90, 150, 240));
    const QPixmap back = Stripes(QColor(220, 220, 220), QColor(200, 200, 200));
    for (int i = 0; i < kBars; ++i) {
        const int x = 10 + (i % kColumns) * (kW + 10);
        const int y = 10 + (i / kColumns) * (kH + 6);
        if (ours) {
            auto* bar = new KestroAniProgressWidget(&window);
            bar->setGeometry(x, y, kW, kH);
            bar->setMainBitmap(main);
            bar->setBackBitmap(back);
            bar->setRange(0, kW); // a value is a column
            bar->setValue(kW / 3 + i);
            if (interval > 0) bar->setAnimInterval(interval);
            bar->setAnimated(true);
        } else {
            auto* bar = new QProgressBar(&window);
            bar->setGeometry(x, y, kW, kH);
            bar->setRange(0, 0);
        }
    }
    window.show();
    if (std::strcmp(mode, "hidden") == 0)
        QTimer::singleShot(500, &window, [&] { window.hide(); });
    else if (std::strcmp(mode, "minimised") == 0)
        QTimer::singleShot(500, &window, [&] { window.showMinimized(); });
    return app.exec();
}
