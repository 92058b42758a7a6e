// The reference window as a program of its own, with its three bars busy, for
// the side-by-side CPU measurement in a real X server.
#include "bench/QtReferenceWindow.h"

#include <QApplication>
#include <QStyleFactory>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QWidget* w = BuildQtReferenceWindow(true);
    w->show();
    int code = app.exec();
    delete w;
    return code;
}
