/*
 * Resizes a square picture in two steps, a hard-edged enlargement to 256 and then a smoothed
 * reduction.
 */
#include "packaging/IconSizes.h"

namespace packaging {

QImage IconAtSize(const QImage& Source, int Size) {
    constexpr int kLargest = 256;
    if (Source.isNull() || Source.width() != Source.height() || Size < 1 || Size > kLargest)
        return {};
    // Premultiplied before any averaging, so colour hidden under transparent pixels cannot bleed
    // into the edges.
    const QImage large =
        Source.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(kLargest, kLargest, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (Size == kLargest) return large;
    return large.scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace packaging
