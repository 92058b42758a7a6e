// Reading and writing Windows BMP files (the picture format of TBitmap and of
// the form stream's Data blocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vcl::bmp {

// A decoded picture. Rows are top-down and tightly packed: 4 bytes per pixel
// (B, G, R, A; the alpha byte exactly as stored in the file) when
// bitsPerPixel is 32, 3 bytes (B, G, R) when it is 24.
struct Image {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;        // 24 or 32
    int sourceBitsPerPixel = 32;  // what the file stored: 1, 4, 8, 16, 24 or 32
    std::vector<std::uint8_t> pixels;
};

// Decodes a whole BMP file (starting with "BM"). Throws vcl::Exception with a
// message that says what is wrong for malformed, truncated or unsupported
// input; never reads outside [data, data + size).
Image Decode(const std::uint8_t* data, std::size_t size);

// Encodes as a BMP file with a 40-byte BITMAPINFOHEADER, BI_RGB, no colour
// table, rows bottom-up: 32 bits per pixel when image.bitsPerPixel is 32,
// else 24. Throws vcl::Exception for an inconsistent image.
std::vector<std::uint8_t> Encode(const Image& image);

} // namespace vcl::bmp
