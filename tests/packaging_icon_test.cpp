// The program icon at the icon theme's sizes: whole-number enlargements keep
// every icon pixel exact, reductions average whole pixel blocks, and a
// transparent border stays transparent.
#include "packaging/IconSizes.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using packaging::IconAtSize;

// 32 x 32, every column its own opaque colour, except column 0, which is
// transparent; rows differ in blue so a wrong row shows too.
QImage Crafted() {
    QImage img(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            img.setPixel(x, y, x == 0 ? 0u : qRgba(x * 8, 255 - x * 8, y * 8, 255));
    return img;
}

QImage Plain(const QImage& img) {
    return img.convertToFormat(QImage::Format_ARGB32);
}

TEST(IconSizes, RefusesWhatItCannotDraw) {
    EXPECT_TRUE(IconAtSize(QImage(), 32).isNull());
    EXPECT_TRUE(IconAtSize(QImage(32, 16, QImage::Format_ARGB32), 32).isNull());
    for (int size : {0, -1, 257, 1 << 30})
        EXPECT_TRUE(IconAtSize(Crafted(), size).isNull()) << size;
}

TEST(IconSizes, WholeNumberEnlargementsKeepEveryPixel) {
    const QImage source = Crafted();
    for (int size : {32, 64, 128, 256}) {
        const QImage icon = Plain(IconAtSize(source, size));
        ASSERT_EQ(icon.size(), QSize(size, size));
        const int scale = size / 32;
        int wrong = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                wrong += icon.pixel(x, y) != source.pixel(x / scale, y / scale);
        EXPECT_EQ(wrong, 0) << size;
    }
}

TEST(IconSizes, HalfSizeAveragesEachTwoByTwoBlock) {
    const QImage source = Crafted();
    const QImage icon = IconAtSize(source, 16).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(icon.size(), QSize(16, 16));
    const QImage pre = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // Channel at bit Shift of a premultiplied ARGB pixel.
            auto mean = [&](int Shift) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += pre.pixel(2 * x + dx, 2 * y + dy) >> Shift & 0xFF;
                return sum / 4.0;
            };
            const QRgb got = icon.pixel(x, y);
            for (int shift : {24, 16, 8, 0})
                EXPECT_NEAR(got >> shift & 0xFF, mean(shift), 1.0)
                    << x << "," << y << " bit " << shift;
        }
    }
}

TEST(IconSizes, UnevenSizesKeepColoursWhereABlockFits) {
    const QImage source = Crafted();
    // At 48 (1.5 screen pixels per icon pixel) every third column and row
    // lies inside one icon pixel; at 24 (0.75) every fourth column lies
    // within three quarters of one and shows it mostly.
    const QImage icon = Plain(IconAtSize(source, 48));
    ASSERT_EQ(icon.size(), QSize(48, 48));
    for (int y = 0; y < 48; y += 3) {
        EXPECT_EQ(qAlpha(icon.pixel(0, y)), 0) << "the transparent column stays clear, row " << y;
        for (int x = 3; x < 48; x += 3)
            EXPECT_EQ(icon.pixel(x, y), source.pixel(x * 2 / 3, y * 2 / 3)) << x << "," << y;
    }
    for (int size : {22, 24}) {
        const QImage small = Plain(IconAtSize(source, size));
        ASSERT_EQ(small.size(), QSize(size, size));
        EXPECT_LT(qAlpha(small.pixel(0, size / 2)), 255) << size;
        EXPECT_EQ(qAlpha(small.pixel(size - 1, size / 2)), 255) << size;
    }
}

} // namespace
