// The two services the tool needs from the window system: the GUI object
// that text rendering and real windows (a bar with a window region) require,
// and PNG encoding. Kept in this one file so
// the rest of the tool sees only the framework.
#include "tools/snapshot/Snapshot.h"

#include <QApplication>
#include <QImage>

namespace snapshot {

void StartGui(int& argc, char** argv) {
    if (!QApplication::instance()) new QApplication(argc, argv); // lives until exit
}

bool SavePng(const std::uint8_t* Bits, int Width, int Height, int Stride, const std::string& Path) {
    const QImage view(Bits, Width, Height, Stride, QImage::Format_RGB32);
    return view.save(QString::fromStdString(Path), "PNG");
}

} // namespace snapshot
