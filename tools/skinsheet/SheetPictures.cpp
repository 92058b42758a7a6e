/*
 * Loads a picture together with its scale-2 companion and turns down files the bars could not use.
 * The scale-1 file is read and its shape checked first, then the companion is looked for under the
 * name TwiceName builds. A missing companion is no error, but one that exists and is unreadable or
 * of the wrong size is. Each failure comes back as a message naming the file.
 */
#include "SheetPictures.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>

namespace skinsheet {

QString TwiceName(const QString& Path) {
    const QFileInfo info(Path);
    const QString suffix = info.suffix();
    const QString dir = Path.left(Path.size() - info.fileName().size());
    if (suffix.isEmpty()) return Path + QStringLiteral("@2x");
    // The extra 1 is the dot before the suffix.
    const QString base = info.fileName().left(info.fileName().size() - suffix.size() - 1);
    return dir + base + QStringLiteral("@2x.") + suffix;
}

namespace {

// The image in Path, or a message saying why there is none. The content
// decides the format, so a picture with the wrong suffix still reads.
QImage Read(const QString& Path, QString* Error) {
    const QFileInfo info(Path);
    if (!info.exists()) {
        *Error = QStringLiteral("%1: no such file").arg(Path);
        return {};
    }
    if (!info.isFile()) {
        *Error = QStringLiteral("%1: not a file").arg(Path);
        return {};
    }
    QImageReader reader(Path);
    reader.setDecideFormatFromContent(true);
    // Pixels are taken as stored: an orientation noted in the file must not swap the width and
    // height checked later.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        *Error =
            QStringLiteral("%1: cannot be read as an image (%2)").arg(Path, reader.errorString());
    return image;
}

// Returns an empty string for a fit picture. With a margin of 6, a width of 12 is refused and 13
// passes, leaving one middle column. Patterns pass both tests, as they are tiled and have no caps.
QString CheckShape(const QString& Path, const QImage& Image, PictureRole Role, int Margin) {
    if (Role == PictureRole::Skin && Image.height() % 2 != 0)
        return QStringLiteral("%1 is %2 x %3 pixels: a skin is two images of the same size "
                              "stacked, the track above the fill, so its height must be even")
            .arg(Path)
            .arg(Image.width())
            .arg(Image.height());
    // Wider than both caps: int arithmetic in 64 bits, as the margin may be
    // as large as an int.
    if (Role != PictureRole::Pattern && Image.width() <= 2LL * Margin)
        return QStringLiteral("%1 is %2 pixels wide, too narrow for caps of %3 pixels "
                              "(--margin): both caps and at least one middle column need "
                              "%4 pixels; give a wider picture or a smaller margin")
            .arg(Path)
            .arg(Image.width())
            .arg(Margin)
            .arg(2LL * Margin + 1);
    return {};
}

} // namespace

LoadResult LoadPicture(const QString& Path, PictureRole Role, int Margin) {
    LoadResult r;
    const QImage one = Read(Path, &r.Error);
    if (one.isNull()) return r;
    r.Error = CheckShape(Path, one, Role, Margin);
    if (!r.Error.isEmpty()) return r;
    // Pic is filled only after the checks, but a bad @2x file still leaves it partly set, so Error
    // decides whether it may be used.
    r.Pic.Path = Path;
    r.Pic.One = QPixmap::fromImage(one);
    r.Pic.Two = r.Pic.One;

    const QString twicePath = TwiceName(Path);
    if (!QFileInfo::exists(twicePath)) return r;
    const QImage two = Read(twicePath, &r.Error);
    if (two.isNull()) return r;
    // Exactly twice a size that passed CheckShape also has an even height and room for the caps,
    // so the second image needs no shape check.
    if (two.size() != one.size() * 2) {
        r.Error = QStringLiteral("%1 is %2 x %3 pixels: as the scale-2 picture of %4 (%5 x %6) "
                                 "it must be exactly twice that, %7 x %8")
                      .arg(twicePath)
                      .arg(two.width())
                      .arg(two.height())
                      .arg(Path)
                      .arg(one.width())
                      .arg(one.height())
                      .arg(2 * one.width())
                      .arg(2 * one.height());
        return r;
    }
    r.Pic.Two = QPixmap::fromImage(two);
    // With this ratio a 420 x 40 image counts as 210 x 20 logical pixels, the same as One, so a
    // bar lays out both alike.
    r.Pic.Two.setDevicePixelRatio(2);
    r.Pic.TwoPath = twicePath;
    return r;
}

} // namespace skinsheet
