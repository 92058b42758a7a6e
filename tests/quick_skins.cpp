/*
 * Paints small test pictures in memory and hands them out by name. Skin compares the name with the
 * ones it knows and fills a new image through FillColumns or Stripes; "holed" starts from the
 * "progress" picture by calling Skin again. Names repeats the names Skin answers to, so a change
 * to one list needs the same change in the other.
 */
#include "tests/quick_skins.h"

namespace quickskins {

namespace {

void FillColumns(QImage& Image, int Top, int Height, QRgb Left, QRgb Middle, QRgb Right) {
    // At width 20, columns 0 to 2 get Left, 3 to 16 Middle and 17 to 19 Right.
    for (int y = Top; y < Top + Height; ++y)
        for (int x = 0; x < Image.width(); ++x)
            Image.setPixel(x, y, x < kCap ? Left : x >= Image.width() - kCap ? Right : Middle);
}

QImage Stripes(QRgb A, QRgb B) {
    QImage image(4, 4, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            image.setPixel(x, y, x < 2 ? A : B);
    return image;
}

} // namespace

QStringList Names() {
    return {QStringLiteral("progress"), QStringLiteral("main"), QStringLiteral("back"),
            QStringLiteral("fore"), QStringLiteral("holed")};
}

QImage Skin(const QString& Name) {
    if (Name == QLatin1String("progress")) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        FillColumns(image, 0, 10, kTrackLeft, kTrackMiddle, kTrackRight);
        FillColumns(image, 10, 10, kFillLeft, kFillMiddle, kFillRight);
        return image;
    }
    if (Name == QLatin1String("holed")) {
        QImage image = Skin(QStringLiteral("progress"));
        // First and last row of each stacked image: 0 and 9 above, 10 and 19 below.
        for (int y : {0, 9, 10, 19})
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, 0);
        return image;
    }
    if (Name == QLatin1String("main")) return Stripes(0xFF'20'40'f0, 0xFF'10'20'80);
    if (Name == QLatin1String("back")) return Stripes(0xFF'a0'a0'a0, 0xFF'60'60'60);
    if (Name == QLatin1String("fore")) {
        QImage image(20, 10, QImage::Format_ARGB32_Premultiplied);
        FillColumns(image, 0, 10, 0xFF'ff'80'00, 0x00'00'00'00, 0xFF'80'00'ff);
        return image;
    }
    return {};
}

} // namespace quickskins
