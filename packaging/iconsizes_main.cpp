// Writes the program icon as hicolor/<N>x<N>/apps/<NAME>.png for each size.
//   iconsizes ICON.ico OUTPUT_DIR NAME SIZE...
#include "packaging/IconSizes.h"

#include <QDir>
#include <QImage>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Five counts the program name, three fixed arguments and at least one size.
    if (argc < 5) {
        std::fprintf(stderr, "usage: iconsizes ICON.ico OUTPUT_DIR NAME SIZE...\n");
        return 2;
    }
    const QImage source(QString::fromLocal8Bit(argv[1]));
    if (source.isNull()) {
        std::fprintf(stderr, "iconsizes: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString root = QString::fromLocal8Bit(argv[2]);
    const QString name = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        // Text that is not a number becomes 0, which IconAtSize answers with a null image, so it
        // ends in the error below.
        const int size = std::atoi(argv[i]);
        const QImage icon = packaging::IconAtSize(source, size);
        const QString dir = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(size);
        // The tests run left to right, so a refused size creates no directory. The first failure
        // stops the run, and icons already written stay.
        if (icon.isNull() || !QDir().mkpath(dir) ||
            !icon.convertToFormat(QImage::Format_ARGB32).save(dir + "/" + name + ".png", "PNG")) {
            std::fprintf(stderr, "iconsizes: cannot write size %s\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
