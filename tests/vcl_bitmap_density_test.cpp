// TBitmap's denser pictures: what it accepts, what keeps and what drops
// them (Assign copies, a new size or picture drops, streams keep only the
// 1x picture), and that its canvas hands them to a blend at a scale above 1.
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using namespace vcl;

// A 32-bit picture of one opaque colour, red = Tag.
void Solid(TBitmap& B, int W, int H, std::uint8_t Tag) {
    B.SetPixelFormat(pf32bit);
    B.SetSize(W, H);
    for (int y = 0; y < H; ++y) {
        std::uint8_t* row = B.ScanLine(y);
        for (int x = 0; x < W; ++x) {
            row[4 * x] = 0;
            row[4 * x + 1] = 0;
            row[4 * x + 2] = Tag;
            row[4 * x + 3] = 255;
        }
    }
}

// The red byte a blend of Source at Scale leaves at device pixel (0, 0).
int BlendedTag(TBitmap& Source, double Scale) {
    TBitmap target;
    Solid(target, 4 * Source.Width(), 4 * Source.Height(), 0);
    win::HDC dc = target.Canvas()->Handle();
    SetDCScale(dc, Scale);
    const win::BLENDFUNCTION bf{win::AC_SRC_OVER, 0, 255, win::AC_SRC_ALPHA};
    EXPECT_TRUE(win::GdiAlphaBlend(dc, 0, 0, Source.Width(), Source.Height(),
                                   Source.Canvas()->Handle(), 0, 0, Source.Width(), Source.Height(),
                                   bf));
    SetDCScale(dc, 1.0);
    return target.ScanLine(0)[2];
}

TEST(BitmapDensities, RefusesWhatCannotBeADenserPicture) {
    TBitmap one, two, small, rgb, empty;
    Solid(one, 4, 2, 10);
    Solid(two, 8, 4, 20);
    Solid(small, 3, 4, 20);
    rgb.SetPixelFormat(pf24bit);
    rgb.SetSize(8, 4);
    struct Case {
        const char* what;
        TBitmap* base;
        TBitmap* picture;
        double ratio;
    };
    const Case cases[] = {
        {"empty bitmap", &empty, &two, 2},    {"empty picture", &one, &empty, 2},
        {"ratio 1", &one, &two, 1},           {"ratio below 1", &one, &two, 0.5},
        {"smaller picture", &one, &small, 2}, {"24-bit picture", &one, &rgb, 2},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(c.base->AddDensity(c.ratio, *c.picture), Exception) << c.what;
        EXPECT_EQ(c.base->DensityCount(), 0) << c.what;
    }
    for (int i = 0; i < TBitmap::kMaxDensities; ++i)
        one.AddDensity(2 + i, two);
    EXPECT_THROW(one.AddDensity(100, two), Exception);
    // One of a ratio it has replaces it.
    EXPECT_NO_THROW(one.AddDensity(2, two));
    EXPECT_EQ(one.DensityCount(), TBitmap::kMaxDensities);
    EXPECT_THROW(one.Density(TBitmap::kMaxDensities), Exception);
    EXPECT_THROW(one.DensityRatio(-1), Exception);
}

TEST(BitmapDensities, KeptInOrderAsCopiesAndReadAtScalesAboveOne) {
    TBitmap one, p2, p3;
    Solid(one, 4, 2, 10);
    Solid(p2, 8, 4, 20);
    Solid(p3, 12, 6, 30);
    one.AddDensity(3, p3);
    one.AddDensity(2, p2);
    // A copy: the picture given may change or go.
    Solid(p2, 8, 4, 99);
    ASSERT_EQ(one.DensityCount(), 2);
    EXPECT_EQ(one.DensityRatio(0), 2);
    EXPECT_EQ(one.DensityRatio(1), 3);
    EXPECT_EQ(one.Density(0).ScanLine(0)[2], 20);
    // Width, Height and the pixels stay the 1x picture's.
    EXPECT_EQ(one.Width(), 4);
    EXPECT_EQ(one.Height(), 2);
    EXPECT_EQ(one.ScanLine(0)[2], 10);
    EXPECT_EQ(BlendedTag(one, 1.0), 10);
    EXPECT_EQ(BlendedTag(one, 1.5), 20);
    EXPECT_EQ(BlendedTag(one, 2.0), 20);
    EXPECT_EQ(BlendedTag(one, 2.5), 30);
    one.ClearDensities();
    EXPECT_EQ(BlendedTag(one, 2.0), 10);
}

TEST(BitmapDensities, AssignCopiesThemANewPictureDropsThem) {
    TBitmap one, two;
    Solid(one, 4, 2, 10);
    Solid(two, 8, 4, 20);
    one.AddDensity(2, two);

    TBitmap copy;
    copy.Assign(&one);
    ASSERT_EQ(copy.DensityCount(), 1);
    EXPECT_EQ(BlendedTag(copy, 2.0), 20);
    one.ClearDensities();
    EXPECT_EQ(BlendedTag(copy, 2.0), 20) << "the copy's own";

    struct Case {
        const char* what;
        void (*change)(TBitmap&);
    };
    const Case cases[] = {{"SetSize", [](TBitmap& B) { B.SetSize(5, 2); }},
                          {"SetPixelFormat", [](TBitmap& B) { B.SetPixelFormat(pf24bit); }},
                          {"Assign(nullptr)", [](TBitmap& B) { B.Assign(nullptr); }},
                          {"Assign(other)",
                           [](TBitmap& B) {
                               TBitmap other;
                               Solid(other, 4, 2, 40);
                               B.Assign(&other);
                           }},
                          {"ReadData", [](TBitmap& B) {
                               TBitmap other;
                               Solid(other, 4, 2, 40);
                               B.ReadData(other.WriteData());
                           }}};
    for (const Case& c : cases) {
        TBitmap b;
        b.Assign(&copy);
        ASSERT_EQ(b.DensityCount(), 1) << c.what;
        c.change(b);
        EXPECT_EQ(b.DensityCount(), 0) << c.what;
    }
}

// Form files keep the 1x picture only, byte for byte as without denser ones.
TEST(BitmapDensities, StreamsKeepOnlyTheOneToOnePicture) {
    TBitmap one, two, plain;
    Solid(one, 4, 2, 10);
    Solid(plain, 4, 2, 10);
    Solid(two, 8, 4, 20);
    one.AddDensity(2, two);
    EXPECT_EQ(one.WriteData(), plain.WriteData());
    EXPECT_EQ(one.SaveToBytes(), plain.SaveToBytes());
    TBitmap back;
    back.ReadData(one.WriteData());
    EXPECT_EQ(back.DensityCount(), 0);
    EXPECT_EQ(back.Width(), 4);
}

} // namespace
