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
    int bitsPerPixel = 32;       // 24 or 32
    int sourceBitsPerPixel = 32; // what the file stored: 1, 2, 4, 8, 16, 24 or 32
    std::vector<std::uint8_t> pixels;
};

// Decodes a whole BMP file (starting with "BM"). Throws vcl::Exception with a
// message that says what is wrong for malformed, truncated or unsupported
// input; never reads outside [data, data + size).
//
// Reads 12-, 16-, 40-, 52-, 56-, 64-, 108- and 124-byte info headers; 1, 2, 4
// and 8 bits through a colour table, 16 and 32 bits plain or through bit
// fields, 24 bits, and RLE4/RLE8. Bit fields are scaled to 0..255 with
// rounding. Results: a 32-bit file gives 32 bits per pixel (a plain one keeps
// its fourth byte as stored; bit fields without an alpha field give 255),
// anything else 24. A colour index past the end of the table, and a pixel a
// run-length stream skips, read as black. Images wider or taller than 32768
// pixels, or needing more decoded bytes than AllocationLimit(), are refused
// before anything is allocated.
Image Decode(const std::uint8_t* data, std::size_t size);

// The most bytes one decoded picture may take. A run-length file of a few
// dozen bytes can describe a picture of hundreds of megabytes, so the
// decoder refuses any picture over this limit, as image readers do. It
// applies to every decode and encode in the process; 0 turns it off.
inline constexpr std::uint64_t kDefaultAllocationLimit = 256u << 20;
std::uint64_t AllocationLimit();
void SetAllocationLimit(std::uint64_t bytes);

// Encodes as a BMP file with a 40-byte BITMAPINFOHEADER, BI_RGB, no colour
// table, rows bottom-up: 32 bits per pixel when image.bitsPerPixel is 32,
// else 24. The resolution fields are 0 (unspecified). Throws vcl::Exception
// for an inconsistent image (bitsPerPixel other than 24 or 32, a pixel buffer
// of the wrong size, or a size Decode would refuse).
std::vector<std::uint8_t> Encode(const Image& image);

// A picture property's Data block in a form stream: the 32-bit little-endian
// byte count of the BMP file, then the file. An empty picture is a count of 0
// and no file.
std::vector<std::uint8_t> FrameData(const std::vector<std::uint8_t>& file);

// The BMP file inside a Data block (size 0 for an empty picture). Throws
// vcl::Exception for a block without its count or shorter than its count
// says; never reads outside [block, block + size).
struct FramedFile {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};
FramedFile UnframeData(const std::uint8_t* block, std::size_t size);

} // namespace vcl::bmp
