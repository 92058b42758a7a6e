// What the demo form's window and bars are, named once: the generator writes
// them into the form file, the snapshot tool dresses its bars in them, and
// the tests and scripts look for the window by its title (the scripts read
// the title from this line, so keep it on one line).
#pragma once

#include <cstdint>

namespace artgen {

inline constexpr char kWindowTitle[] = "TKestroProgress Example";

// One bar's settings as the form stores them (its artwork is in Artwork.h).
struct BarSettings {
    int Width;
    int Height;
    int Margin;
    int TextXOffset;
    int AnimInterval;
    std::int64_t TextShadowColor;
    std::int64_t FontColor;              // a colour value, as TColor
    const char* FontColorName = nullptr; // how the form names FontColor, if it does
    int FontHeight;
    bool FontItalic;
};

// KestroProgress1: the capsule, revealed bit by bit.
inline constexpr BarSettings kCapsuleBar{350,      20,      12,      5,   80,
                                         16118249, 5322270, nullptr, -12, false};
// KestroProgress2: the slim bar, stretched.
inline constexpr BarSettings kSlimBar{350, 20, 4, 4, 40, 15788509, 6244142, nullptr, -11, false};
// KestroAniProgress1: the stripes under the frame; white italic caption.
inline constexpr BarSettings kStripeBar{350, 17, 5, 3, 20, 8677184, 0xFFFFFF, "clWhite", -11, true};

// Where the track bar and the three bars start.
inline constexpr int kStartPosition = 118;

} // namespace artgen
