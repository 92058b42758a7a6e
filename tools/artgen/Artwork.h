// The demo's artwork, drawn in code: the two-image bitmaps of the two bitmap
// bars, the two stripe tiles and the frame overlay of the animated bar.
#pragma once

#include "platform/vcl/BmpCodec.h"

#include <string>
#include <vector>

namespace artgen {

// KestroProgress1.Images: 28 x 40, 32-bit premultiplied; rows 0-19 a grey
// glossy capsule (the track), rows 20-39 a blue one (the fill).
vcl::bmp::Image CapsuleImages();

// KestroProgress2.Images: 12 x 40, 32-bit premultiplied; rows 0-19 a grey
// slim bar, rows 20-39 a blue one inset by a 2-pixel transparent margin.
vcl::bmp::Image SlimBarImages();

// KestroAniProgress1.MainBitmap / BackBitmap: 18 x 17, 24-bit diagonal
// stripe tiles, blue for the done part and grey for the rest.
vcl::bmp::Image BlueStripeTile();
vcl::bmp::Image GreyStripeTile();

// KestroAniProgress1.ForeBitmap: 17 x 17, 32-bit premultiplied translucent
// frame with a clear interior.
vcl::bmp::Image FrameOverlay();

// True for the pixels of the light stripes of both tiles.
bool IsLightStripe(int x, int y);

struct NamedImage {
    std::string name; // the property path in the form, e.g. "KestroProgress1.Images"
    vcl::bmp::Image image;
};

// All five, in the order the form stores them.
std::vector<NamedImage> AllImages();

} // namespace artgen
