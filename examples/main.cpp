// Shows the transfer window. With a number of milliseconds as its argument it
// starts a copy at once and quits on its own after that long (how the build
// test runs it).
#include "TransferWindow.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    TransferWindow window;
    window.show();
    if (argc > 1) {
        window.startCopy();
        QTimer::singleShot(QString(argv[1]).toInt(), &app, &QApplication::quit);
    }
    return app.exec();
}
