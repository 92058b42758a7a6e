// A program built with nothing but the flags `pkg-config --cflags --libs
// kestroprogress` gives: it shows both bars and ends once they are on screen.
#include <KestroProgress/KestroAniProgressWidget.h>
#include <KestroProgress/KestroProgressWidget.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new KestroProgressWidget(&window);
    auto* stripes = new KestroAniProgressWidget(&window);
    layout->addWidget(bar);
    layout->addWidget(stripes);
    window.resize(240, 80);
    window.show();
    bar->setValue(50);
    stripes->setRange(0, 3);
    stripes->setValue(1);
    QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}
