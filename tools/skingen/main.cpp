// skingen <directory>   writes every built-in skin picture as NAME.png and
//                       NAME@2x.png (the library's resources are made so)
#include "tools/skingen/SkinArt.h"

#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: skingen <directory>\n");
        return 2;
    }
    // PNG is built into Qt's image code: no application object needed.
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path())) {
        std::fprintf(stderr, "skingen: cannot make %s\n", argv[1]);
        return 1;
    }
    for (const skingen::SkinPicture& p : skingen::SkinPictures()) {
        for (int scale : {1, 2}) {
            const QString name =
                p.File + (scale == 1 ? QString() : QStringLiteral("@2x")) + QStringLiteral(".png");
            const QString path = dir.filePath(name);
            if (!p.Draw(scale).save(path, "PNG")) {
                std::fprintf(stderr, "skingen: cannot write %s\n", qPrintable(path));
                return 1;
            }
        }
    }
    return 0;
}
