// The BMP codec on small crafted files: every header flavour and pixel format,
// run-length data, what it refuses and why, truncations, and round trips.
#include "platform/vcl/BmpCodec.h"
#include "platform/vcl/SysUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <vector>

// Largest single allocation made through operator new while a test watches,
// to show that absurd headers are refused before any buffer is sized by them.
namespace {
// Tests reset gLargest and set gWatching just before the call they measure, and clear it right
// after, so that their own buffers do not count. Neither variable is synchronised, so the measure
// holds for code running on one thread.
bool gWatching = false;
std::size_t gLargest = 0;
} // namespace

// This replaces the global allocator for the whole test program. A request for 0 bytes asks malloc
// for 1, because malloc(0) may return null and that would be taken for a lack of memory.
void* operator new(std::size_t n) {
    if (gWatching && n > gLargest) gLargest = n;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Not inlined, so that the compiler does not pair the free with a new.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
// A compiler may call either form of delete, and both must hand the memory back to free, since it
// came from malloc.
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using vcl::bmp::AllocationLimit;
using vcl::bmp::Decode;
using vcl::bmp::Encode;
using vcl::bmp::Image;
using vcl::bmp::kDefaultAllocationLimit;
using vcl::bmp::SetAllocationLimit;
using Bytes = std::vector<std::uint8_t>;

// The members stand in the byte order of a stored pixel, blue first, so kRed is {0, 0, 255}.
struct Bgr {
    std::uint8_t b, g, r;
};

constexpr Bgr kBlack{0, 0, 0};
constexpr Bgr kWhite{255, 255, 255};
constexpr Bgr kRed{0, 0, 255};
constexpr Bgr kGreen{0, 255, 0};
constexpr Bgr kBlue{255, 0, 0};
constexpr Bgr kTeal{128, 128, 0};
constexpr Bgr kOrange{0, 140, 250};
constexpr Bgr kGrey{90, 90, 90};

// Stores the low 16 bits, least significant byte first. The vector must already reach past at + 1,
// as nothing here grows it.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}
void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// The top byte is cast before its shift because a byte is promoted to int, where a value of 128 or
// more shifted by 24 would run into the sign bit.
std::uint32_t Get32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A BMP file put together field by field, so that each case states only what
// it is about. Masks go to offset 40 of the info header: inside the larger
// headers, right after the 40-byte one.
struct Bmp {
    std::uint32_t headerSize = 40;
    std::int32_t width = 1;
    std::int32_t height = 1;
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 24;
    // Compression, image size and colour count reach the file only with headers of 40 bytes or
    // more; for shorter headers Build ignores them.
    std::uint32_t compression = 0;
    std::uint32_t sizeImage = 0;
    // Kept apart from the palette's real size, so a case can leave the count at 0 or claim more
    // entries than the file holds.
    std::uint32_t colorsUsed = 0;
    // Needs a header of at least 40 bytes. Larger headers must have room for the masks: 52 bytes
    // hold three, 56 hold four.
    std::vector<std::uint32_t> masks{};
    std::vector<Bgr> palette{};
    std::size_t gap = 0; // unused bytes between the colour table and the pixels
    Bytes pixels{};      // exactly as stored, rows padded by the case
    // Left unset, the file states the true start of the pixels; a case sets it to lie about that.
    std::optional<std::uint32_t> offBits{};

    // Lays out the 14-byte file header, the info header, any masks, the colour table, the gap and
    // the pixels, in that order. Two palette entries after a 40-byte header put the pixels at 14 +
    // 40 + 8 = 62; after a 12-byte header, whose entries take 3 bytes, at 14 + 12 + 6 = 32.
    // Nothing is checked, so broken files can be built as easily as good ones.
    Bytes Build() const {
        const bool core = headerSize == 12;
        const std::size_t maskBytes = headerSize == 40 ? 4 * masks.size() : 0;
        const std::size_t entry = core ? 3 : 4;
        const std::size_t table = 14 + headerSize + maskBytes;
        const std::size_t start = table + entry * palette.size() + gap;
        // Starting from zeros leaves every field not written below at 0, among them the resolution
        // and the fourth byte of each palette entry.
        Bytes b(start, 0);
        b[0] = 'B';
        b[1] = 'M';
        Put32(b, 10, offBits.value_or(static_cast<std::uint32_t>(start)));
        Put32(b, 14, headerSize);
        if (core) {
            Put16(b, 18, static_cast<std::uint32_t>(width));
            Put16(b, 20, static_cast<std::uint32_t>(height));
            Put16(b, 22, planes);
            Put16(b, 24, bitCount);
        } else {
            Put32(b, 18, static_cast<std::uint32_t>(width));
            Put32(b, 22, static_cast<std::uint32_t>(height));
            Put16(b, 26, planes);
            Put16(b, 28, bitCount);
            // A 16-byte header ends at byte 30, so writing these fields for it would overwrite the
            // start of the colour table.
            if (headerSize >= 40) {
                Put32(b, 30, compression);
                Put32(b, 34, sizeImage);
                Put32(b, 46, colorsUsed);
            }
        }
        // Byte 54 is 14 + 40. For a 40-byte header that is the space counted by maskBytes; for the
        // larger ones it lies inside the header, which is why maskBytes is 0 for them.
        for (std::size_t i = 0; i < masks.size(); ++i)
            Put32(b, 54 + 4 * i, masks[i]);
        for (std::size_t i = 0; i < palette.size(); ++i) {
            b[table + entry * i] = palette[i].b;
            b[table + entry * i + 1] = palette[i].g;
            b[table + entry * i + 2] = palette[i].r;
        }
        b.insert(b.end(), pixels.begin(), pixels.end());
        // The size is known only once the pixels are in place, so this field comes last. It stays
        // true to the built file even when a case shortens its pixels.
        Put32(b, 2, static_cast<std::uint32_t>(b.size()));
        return b;
    }
};

Image DecodeBytes(const Bytes& b) {
    return Decode(b.data(), b.size());
}

// Rows given top to bottom, each padded to 4 bytes and stored bottom-up.
Bytes BottomUp(std::vector<Bytes> rows) {
    Bytes out;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        Bytes row = *it;
        // Rounds up to a multiple of 4: a row of 6 bytes becomes (6 + 3) / 4 * 4 = 8, and a row of
        // 4 stays 4.
        row.resize((row.size() + 3) / 4 * 4, 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes Words16(std::initializer_list<std::uint16_t> values) {
    Bytes b;
    for (auto v : values) {
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return b;
}

Bytes Words32(std::initializer_list<std::uint32_t> values) {
    Bytes b;
    for (auto v : values)
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// Gives blue, green, red for each colour and no padding. That makes it fit both for the expected
// pixels, which are tightly packed, and for a stored row that BottomUp pads afterwards.
Bytes Rgb(std::initializer_list<Bgr> colours) {
    Bytes b;
    for (const auto& c : colours)
        b.insert(b.end(), {c.b, c.g, c.r});
    return b;
}

// Up to 256 entries stay distinct because blue is the index itself, while red wraps: entry 37 has
// 37 * 7 = 259, kept as 3. Entry 0 is pure green, so index 0 cannot be mistaken for the black of a
// missing entry.
std::vector<Bgr> Ramp(int n) {
    std::vector<Bgr> p;
    for (int i = 0; i < n; ++i)
        p.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                     static_cast<std::uint8_t>(i * 7)});
    return p;
}

// ---------------------------------------------------------------------------
// Pixel formats: each case decodes to a known image (top row first).

struct FormatCase {
    const char* name;
    Bmp file;
    int width;
    int height;
    // The depth of the decoded image, while the next field is the depth stored in the file. In
    // these cases sources of up to 24 bits decode to 24 and 32-bit sources to 32.
    int bitsPerPixel;
    int sourceBitsPerPixel;
    // Tightly packed, top row first, 3 or 4 bytes per pixel according to bitsPerPixel, with none
    // of the file's row padding.
    Bytes expected;
};

std::vector<FormatCase> FormatCases() {
    // Entry 0 is red, so a pixel that run-length data skips, expected black, can be told from one
    // painted with index 0.
    const std::vector<Bgr> four = {kRed, kGreen, kBlue, kTeal};
    std::vector<Bgr> sixteen = Ramp(16);
    sixteen[1] = kRed;
    sixteen[2] = kGreen;
    sixteen[3] = kBlue;
    sixteen[14] = kOrange;
    sixteen[15] = kWhite;
    std::vector<Bgr> full = Ramp(256);
    full[200] = kOrange;
    full[255] = kTeal;

    std::vector<FormatCase> c;
    {
        // 10 pixels cross a byte boundary; the two rows differ so that row order shows.
        Bmp f{.bitCount = 1, .colorsUsed = 2, .palette = {kRed, kBlue}};
        f.width = 10;
        f.height = 2;
        // The leftmost pixel is the highest bit. The top row reads 1 0 1 0 0 1 1 1, then 0 0 from
        // the next byte, where 1 is blue and 0 is red.
        f.pixels = BottomUp({{0b10100111, 0b00000000}, {0b01011000, 0b11000000}});
        c.push_back({"pal1", f, 10, 2, 24, 1,
                     Rgb({kBlue, kRed,  kBlue, kRed,  kRed,  kBlue, kBlue, kBlue, kRed,  kRed,
                          kRed,  kBlue, kRed,  kBlue, kBlue, kRed,  kRed,  kRed,  kBlue, kBlue})});
    }
    {
        Bmp f{.bitCount = 2, .palette = four};
        f.width = 5;
        // Two bits per pixel from the top: 00 01 10 11 gives entries 0 to 3, and the 10 that opens
        // the second byte gives blue. The other six bits of that byte are unused.
        f.pixels = BottomUp({{0b00011011, 0b10000000}});
        c.push_back({"pal2", f, 5, 1, 24, 2, Rgb({kRed, kGreen, kBlue, kTeal, kBlue})});
    }
    {
        Bmp f{.bitCount = 4, .colorsUsed = 16, .palette = sixteen};
        f.width = 3;
        f.height = 2;
        // The high half of a byte is the left pixel. The top row gives indices 1, 2, 15 and the
        // lower row 0, 14, 3; the last half byte of each is filler.
        f.pixels = BottomUp({{0x12, 0xF0}, {0x0E, 0x30}});
        c.push_back(
            {"pal4", f, 3, 2, 24, 4, Rgb({kRed, kGreen, kWhite, sixteen[0], kOrange, kBlue})});
    }
    {
        Bmp f{.bitCount = 8, .colorsUsed = 4, .palette = four};
        f.width = 3;
        f.height = -2; // top-down: the first stored row is the top one
        // Written without BottomUp, so the fourth byte of each row is the padding put in by hand.
        f.pixels = {0, 1, 2, 0, 3, 2, 1, 0};
        c.push_back(
            {"pal8 top-down", f, 3, 2, 24, 8, Rgb({kRed, kGreen, kBlue, kTeal, kBlue, kGreen})});
    }
    {
        // Indices past the end of a 2-entry table read as black, never past the table.
        Bmp f{.bitCount = 8, .colorsUsed = 2, .palette = {kRed, kGreen}};
        f.width = 4;
        f.pixels = BottomUp({{0, 1, 2, 255}});
        c.push_back(
            {"pal8 index beyond table", f, 4, 1, 24, 8, Rgb({kRed, kGreen, kBlack, kBlack})});
    }
    {
        Bmp f{.bitCount = 8, .palette = full}; // no count: the full 256 entries
        f.width = 3;
        f.pixels = BottomUp({{200, 255, 1}});
        c.push_back({"pal8 implied table size", f, 3, 1, 24, 8, Rgb({kOrange, kTeal, full[1]})});
    }
    {
        // With 3-byte entries the second colour begins at byte 29 and the pixels at 32. Reading
        // the table in steps of 4 would spoil the second colour.
        Bmp f{.headerSize = 12, .bitCount = 1, .palette = {kGrey, kOrange}};
        f.width = 3;
        f.height = 2;
        f.pixels = BottomUp({{0b01000000}, {0b10100000}});
        c.push_back({"core header, 3-byte table entries", f, 3, 2, 24, 1,
                     Rgb({kGrey, kOrange, kGrey, kOrange, kGrey, kOrange})});
    }
    {
        Bmp f{.headerSize = 12, .bitCount = 24};
        f.width = 2;
        f.height = 2;
        f.pixels = BottomUp({Rgb({kRed, kGreen}), Rgb({kBlue, kTeal})});
        c.push_back({"core header 24 bits", f, 2, 2, 24, 24, Rgb({kRed, kGreen, kBlue, kTeal})});
    }
    {
        // Short OS/2 header; the implied 256-entry table is cut short where the pixels start.
        Bmp f{.headerSize = 16, .bitCount = 8, .palette = four};
        f.width = 4;
        f.pixels = BottomUp({{3, 2, 1, 0}});
        c.push_back(
            {"short OS/2 header, short table", f, 4, 1, 24, 8, Rgb({kTeal, kBlue, kGreen, kRed})});
    }
    {
        // One pixel per row leaves one pad byte; the image size field is nonsense.
        Bmp f{.sizeImage = 0x7FFFFFF0};
        f.height = 2;
        f.pixels = BottomUp({Rgb({kOrange}), Rgb({kTeal})});
        c.push_back({"24 bits, odd width, bad image size", f, 1, 2, 24, 24, Rgb({kOrange, kTeal})});
    }
    {
        Bmp f{.gap = 7}; // pixel data starts wherever the offset says
        f.width = 2;
        f.pixels = BottomUp({Rgb({kGreen, kGrey})});
        c.push_back({"24 bits after a gap", f, 2, 1, 24, 24, Rgb({kGreen, kGrey})});
    }
    {
        // Default 5-5-5; the top bit is unused; full scale is 255, not 248.
        Bmp f{.bitCount = 16};
        f.width = 6;
        // Five bits are scaled by 255 / 31 and rounded: in 0x4210 each field is 16, and 16 * 255 /
        // 31 = 131.6 becomes 132. The last word has only its top bit set, which belongs to no
        // field, and comes out black.
        f.pixels = BottomUp({Words16({0x7FFF, 0x7C00, 0x03E0, 0x001F, 0x4210, 0x8000})});
        c.push_back({"16 bits 5-5-5", f, 6, 1, 24, 16,
                     Rgb({kWhite, kRed, kGreen, kBlue, {132, 132, 132}, kBlack})});
    }
    {
        Bmp f{.bitCount = 16, .compression = 3, .masks = {0xF800, 0x07E0, 0x001F}};
        f.width = 5;
        // Green has six bits, so its smallest step is 255 / 63, rounded to 4, against 8 for red
        // and blue. 0x0821 has the lowest bit of all three fields and gives 8, 4, 8.
        f.pixels = BottomUp({Words16({0xFFFF, 0xF800, 0x07E0, 0x0020, 0x0821})});
        c.push_back(
            {"16 bits 5-6-5", f, 5, 1, 24, 16, Rgb({kWhite, kRed, kGreen, {0, 4, 0}, {8, 4, 8}})});
    }
    {
        // A missing blue field reads as 0; a 1-bit field is either 0 or 255.
        Bmp f{.bitCount = 16, .compression = 3, .masks = {0x0001, 0xFF00, 0}};
        f.width = 3;
        // Green holds eight bits, so 0x8000 reads as 128 without scaling. 0x00FE sets only bits
        // that no mask covers and stays black.
        f.pixels = BottomUp({Words16({0x0001, 0x8000, 0x00FE})});
        c.push_back({"16 bits odd fields", f, 3, 1, 24, 16, Rgb({kRed, {0, 128, 0}, kBlack})});
    }
    {
        // Plain 32 bits keep the fourth byte exactly, premultiplied or not.
        Bmp f{.bitCount = 32};
        f.width = 3;
        f.pixels = BottomUp({{1, 2, 3, 0, 40, 50, 60, 20, 7, 8, 9, 255}});
        c.push_back({"32 bits keep the fourth byte",
                     f,
                     3,
                     1,
                     32,
                     32,
                     {1, 2, 3, 0, 40, 50, 60, 20, 7, 8, 9, 255}});
    }
    {
        // A V5 header's masks mean nothing without bit-field compression.
        Bmp f{.headerSize = 124,
              .bitCount = 32,
              .masks = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FF00}};
        f.width = 2;
        f.pixels = BottomUp({{10, 20, 30, 40, 50, 60, 70, 0}});
        c.push_back({"V5 32 bits uncompressed", f, 2, 1, 32, 32, {10, 20, 30, 40, 50, 60, 70, 0}});
    }
    {
        // Channels in the opposite order; no alpha field, so the result is opaque.
        Bmp f{.bitCount = 32, .compression = 3, .masks = {0x000000FF, 0x0000FF00, 0x00FF0000}};
        f.width = 2;
        // The fourth bytes, 0 and 99, belong to no mask and must not turn up as alpha; both pixels
        // get 255.
        f.pixels = BottomUp({{10, 20, 30, 0, 200, 100, 50, 99}});
        c.push_back({"32-bit fields, reversed order",
                     f,
                     2,
                     1,
                     32,
                     32,
                     {30, 20, 10, 255, 50, 100, 200, 255}});
    }
    {
        Bmp f{.headerSize = 108,
              .bitCount = 32,
              .compression = 3,
              .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
        f.width = 2;
        f.pixels = BottomUp({{1, 2, 3, 4, 5, 6, 7, 0}});
        c.push_back({"V4 32-bit fields with alpha", f, 2, 1, 32, 32, {1, 2, 3, 4, 5, 6, 7, 0}});
    }
    {
        Bmp f{.headerSize = 52,
              .bitCount = 32,
              .compression = 3,
              .masks = {0x0000FF00, 0x00FF0000, 0xFF000000}};
        f.width = 1;
        // The masks pick byte 1 as red, byte 2 as green and byte 3 as blue, so the result in blue,
        // green, red order is 3, 2, 1. The 9 is covered by no mask and is dropped.
        f.pixels = {9, 1, 2, 3};
        c.push_back({"52-byte header fields", f, 1, 1, 32, 32, {3, 2, 1, 255}});
    }
    {
        Bmp f{.headerSize = 56,
              .bitCount = 32,
              .compression = 3,
              .masks = {0x0000FF00, 0x00FF0000, 0xFF000000, 0x000000FF}};
        f.width = 1;
        // The same pixel as in the 52-byte case, but now a fourth mask covers byte 0, so the 9
        // becomes the alpha value.
        f.pixels = {9, 1, 2, 3};
        c.push_back({"56-byte header fields with alpha", f, 1, 1, 32, 32, {3, 2, 1, 9}});
    }
    {
        // With a 40-byte header the four masks follow it, so the pixels start at 14 + 40 + 16 =
        // 70.
        Bmp f{.bitCount = 32,
              .compression = 6,
              .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
        f.width = 1;
        f.pixels = {4, 5, 6, 7};
        c.push_back({"alpha bit-field compression", f, 1, 1, 32, 32, {4, 5, 6, 7}});
    }
    {
        // 10-10-10-2: 512 of 1023 rounds to 128, 1 of 3 to 85.
        Bmp f{.headerSize = 124,
              .bitCount = 32,
              .compression = 3,
              .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000}};
        f.width = 2;
        // In 0x7FF80000 the top two bits are 01, the red field is full at 1023 and green has only
        // its highest bit, 512. In the second word alpha and blue are full and the rest is 0.
        f.pixels = BottomUp({Words32({0x7FF80000, 0xC00003FF})});
        c.push_back({"10-10-10-2 fields", f, 2, 1, 32, 32, {0, 128, 255, 85, 255, 0, 0, 255}});
    }
    {
        // Every bit used by a colour: 11-11-10.
        Bmp f{.bitCount = 32, .compression = 3, .masks = {0xFFE00000, 0x001FFC00, 0x000003FF}};
        f.width = 2;
        // The second word sets the lowest bit of red and of blue. 255 / 2047 and 255 / 1023 both
        // round to 0, so the pixel is black, and it is opaque because no bits are left for alpha.
        f.pixels = BottomUp({Words32({0xFFFFFFFF, 0x00200001})});
        c.push_back({"11-11-10 fields", f, 2, 1, 32, 32, {255, 255, 255, 255, 0, 0, 0, 255}});
    }
    {
        // Runs, an absolute run with its pad byte, a delta, an early end of
        // line, a run past the right edge and the end-of-bitmap code. Skipped
        // pixels stay black.
        Bmp f{.bitCount = 8, .compression = 1, .colorsUsed = 4, .palette = four};
        f.width = 4;
        f.height = 3;
        // A zero byte is an escape. 0 2 1 0 moves one pixel right and no row up, which leaves the
        // gap in the bottom row. 0 3 copies three indices and needs one pad byte to end on an even
        // count.
        f.pixels = {2, 1, 0, 2, 1, 0, 1, 2, 0, 0, // bottom row: 1 1 _ 2
                    0, 3, 3, 2, 1, 0, 0, 0,       // middle row: 3 2 1 _
                    6, 2, 0, 1};                  // top row: 2 2 2 2, then 2 more dropped
        c.push_back({"RLE8", f, 4, 3, 24, 8,
                     Rgb({kBlue, kBlue, kBlue, kBlue, kTeal, kBlue, kGreen, kBlack, kGreen, kGreen,
                          kBlack, kBlue})});
    }
    {
        Bmp f{.bitCount = 4, .compression = 2, .colorsUsed = 4, .palette = four};
        f.width = 5;
        f.height = 2;
        // An encoded run alternates the two halves of its byte, so 5 times 0x12 gives 1 2 1 2 1.
        // The absolute run is read high half first: 0x31 0x20 gives 3, 1, 2 and an unused 0, hence
        // teal, green, blue and two pixels left black.
        f.pixels = {5, 0x12, 0,    0,    // bottom row: 1 2 1 2 1
                    0, 3,    0x31, 0x20, // top row: absolute 3 2 1 (two bytes, no pad)
                    0, 1};
        c.push_back(
            {"RLE4", f, 5, 2, 24, 4,
             Rgb({kTeal, kGreen, kBlue, kBlack, kBlack, kGreen, kBlue, kGreen, kBlue, kGreen})});
    }
    {
        Bmp f{.bitCount = 4, .compression = 2, .colorsUsed = 4, .palette = four};
        f.width = 3;
        // Five half bytes take three bytes and then a pad byte. Only indices 1, 2, 3 fit the row,
        // yet the whole run must be consumed, or the end code after it would be read from the
        // wrong place.
        f.pixels = {0, 5, 0x12, 0x31, 0x00, 0, 0, 1}; // absolute run of 5 past a 3-pixel row
        c.push_back({"RLE4 absolute run clipped", f, 3, 1, 24, 4, Rgb({kGreen, kBlue, kTeal})});
    }
    {
        // A delta that leaves the image ends the picture.
        Bmp f{.bitCount = 8, .compression = 1, .colorsUsed = 4, .palette = four};
        f.width = 2;
        f.height = 2;
        // After two teal pixels the delta moves nine rows up in a two-row image. The run 5 1
        // behind it is not drawn, and the lack of an end code is no error here.
        f.pixels = {2, 3, 0, 2, 0, 9, 5, 1};
        c.push_back(
            {"RLE8 delta past the top", f, 2, 2, 24, 8, Rgb({kBlack, kBlack, kTeal, kTeal})});
    }
    return c;
}

// GoogleTest finds this overload by the argument's type and uses it in its messages; without it
// the struct would be shown as raw bytes.
void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeFormat : public testing::TestWithParam<FormatCase> {};

TEST_P(DecodeFormat, GivesTheExpectedPixels) {
    // Build runs anew for each case, so every decode gets a fresh buffer.
    const FormatCase& c = GetParam();
    const Image img = DecodeBytes(c.file.Build());
    EXPECT_EQ(img.width, c.width);
    EXPECT_EQ(img.height, c.height);
    EXPECT_EQ(img.bitsPerPixel, c.bitsPerPixel);
    EXPECT_EQ(img.sourceBitsPerPixel, c.sourceBitsPerPixel);
    EXPECT_EQ(img.pixels, c.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, and they must be unique
// within a suite, so two cases must differ in more than punctuation. The cast is needed because
// isalnum is undefined for negative char values.
std::string CaseName(const std::string& name) {
    std::string s;
    for (char ch : name)
        s += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(Bmp, DecodeFormat, testing::ValuesIn(FormatCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

// ---------------------------------------------------------------------------
// Refused files: each says what is wrong.

struct ErrorCase {
    const char* name;
    Bmp file;
    // Matched as a substring, so a case can name just the words and numbers that matter to it.
    const char* message; // part of the expected message
};

// A valid file for the error cases to spoil: two rows of 4 bytes from offset 62, 70 bytes in all.
// It must itself decode, as EveryTruncationRaises checks, or a case might be refused for some
// reason other than its own.
Bmp Plain8() {
    Bmp f{.bitCount = 8, .colorsUsed = 2, .palette = {kRed, kBlue}};
    f.width = 4;
    f.height = 2;
    f.pixels = BottomUp({{0, 1, 0, 1}, {1, 0, 1, 0}});
    return f;
}

std::vector<ErrorCase> ErrorCases() {
    std::vector<ErrorCase> c;
    // Each case changes its own fresh copy of Plain8, so no change carries over to the next. The
    // parameter is auto because every lambda has a type of its own.
    auto add = [&](const char* name, auto change, const char* message) {
        Bmp f = Plain8();
        change(f);
        c.push_back({name, f, message});
    };
    add(
        "header size 66", [](Bmp& f) { f.headerSize = 66; }, "unsupported info header size 66");
    add(
        "zero width", [](Bmp& f) { f.width = 0; }, "width 0 is not positive");
    add(
        "negative width", [](Bmp& f) { f.width = -4; }, "width -4 is not positive");
    add(
        "zero height", [](Bmp& f) { f.height = 0; }, "height is zero");
    add(
        "two planes", [](Bmp& f) { f.planes = 2; }, "plane count is 2, must be 1");
    add(
        "3 bits", [](Bmp& f) { f.bitCount = 3; }, "unsupported bit count 3");
    add(
        "64 bits", [](Bmp& f) { f.bitCount = 64; }, "unsupported bit count 64");
    add(
        "zero bits", [](Bmp& f) { f.bitCount = 0; }, "unsupported bit count 0");
    add(
        "JPEG", [](Bmp& f) { f.compression = 4; }, "unsupported compression 4 (JPEG)");
    add(
        "PNG", [](Bmp& f) { f.compression = 5; }, "unsupported compression 5 (PNG)");
    add(
        "CMYK", [](Bmp& f) { f.compression = 11; }, "unsupported compression 11 (CMYK)");
    add(
        "OS/2 Huffman",
        [](Bmp& f) {
            // The header size decides what compression 3 means: bit fields after the 40-byte
            // header, but Huffman coding with this 64-byte OS/2 one.
            f.headerSize = 64;
            f.compression = 3;
        },
        "unsupported compression 3 (Huffman 1D)");
    add(
        "RLE8 at 4 bits",
        [](Bmp& f) {
            f.bitCount = 4;
            f.compression = 1;
        },
        "RLE8 compression with 4 bits per pixel");
    add(
        "RLE4 at 8 bits", [](Bmp& f) { f.compression = 2; },
        "RLE4 compression with 8 bits per pixel");
    add(
        "top-down RLE",
        [](Bmp& f) {
            f.compression = 1;
            f.height = -2;
        },
        "cannot be top-down");
    add(
        "bit fields at 24 bits",
        [](Bmp& f) {
            f.bitCount = 24;
            f.compression = 3;
            // Each mask is one valid bit, which leaves the bit count as the only ground for
            // refusal.
            f.masks = {1, 2, 4};
        },
        "bit fields with 24 bits per pixel");
    add(
        "split mask",
        [](Bmp& f) {
            f.bitCount = 16;
            f.compression = 3;
            // 0x0505 sets bits 0, 2, 8 and 10, with holes between them.
            f.masks = {0x7C00, 0x0505, 0x001F};
        },
        "green mask 0x00000505 is not one run of bits");
    add(
        "mask wider than the pixel",
        [](Bmp& f) {
            f.bitCount = 16;
            f.compression = 3;
            // The red mask is one unbroken run, but it covers bits 16 to 20, above a 16-bit pixel.
            f.masks = {0x1F0000, 0x03E0, 0x001F};
        },
        "red mask 0x001F0000 does not fit in 16 bits");
    add(
        "width over the limit", [](Bmp& f) { f.width = 32769; },
        "exceeds the limit of 32768 x 32768");
    // The negative of INT32_MIN does not fit in 32 signed bits, so the height has to be widened
    // before its sign is dropped. The message shows the true size, 2147483648.
    add(
        "most negative height", [](Bmp& f) { f.height = INT32_MIN; },
        "image of 4 x 2147483648 pixels exceeds");
    add(
        "too many bytes",
        [](Bmp& f) {
            // The count in the message is that of the decoded image, 20000 * 20000 * 3, not the
            // one byte per pixel of the source.
            f.width = 20000;
            f.height = 20000;
        },
        "needs 1200000000 bytes, more than the allocation limit of 268435456 bytes (256 MiB)");
    add(
        "table larger than the file", [](Bmp& f) { f.colorsUsed = 0x12345678; },
        "colour table of 305419896 entries");
    // Byte 20 lies within the first 54 bytes, which are the headers.
    add(
        "pixel offset inside the header", [](Bmp& f) { f.offBits = 20; },
        "pixel data offset 20 points inside the headers");
    // An offset beyond the 70-byte file counts as 0 bytes present; a plain subtraction of the
    // offset from the size would go below zero.
    add(
        "pixel offset past the end", [](Bmp& f) { f.offBits = 100000; },
        "file is truncated: pixel data needs 8 bytes, 0 present");
    add(
        "pixel data short", [](Bmp& f) { f.pixels.resize(7); },
        "file is truncated: pixel data needs 8 bytes, 7 present");
    // Three masks would reach to 14 + 40 + 12 = 66 but the file ends at 54. The palette and the
    // pixels are cleared because their bytes would otherwise be read as masks.
    add(
        "masks cut off",
        [](Bmp& f) {
            f.bitCount = 32;
            f.compression = 3;
            f.palette.clear();
            f.colorsUsed = 0;
            f.pixels.clear();
            f.offBits = 54;
        },
        "file is truncated: the bit masks need 66 bytes");
    add(
        "RLE without an end",
        [](Bmp& f) {
            f.compression = 1;
            // Row 0 is finished by its end-of-line code, then the data stops after two of the four
            // pixels of row 1. Rows are counted from 0 in stored order.
            f.pixels = {4, 1, 0, 0, 2, 1};
        },
        "run-length data ends at row 1 of 2");
    add(
        "RLE delta cut off",
        [](Bmp& f) {
            f.compression = 1;
            // A delta takes two bytes after the 0 2, and only one is there.
            f.pixels = {0, 2, 1};
        },
        "run-length data ends at row 0 of 2");
    add(
        "RLE absolute run cut off",
        [](Bmp& f) {
            f.compression = 1;
            // The run promises four indices and holds three.
            f.pixels = {0, 4, 1, 1, 1};
        },
        "run-length data ends at row 0 of 2");
    return c;
}

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class DecodeError : public testing::TestWithParam<ErrorCase> {};

TEST_P(DecodeError, RaisesWithMessage) {
    const ErrorCase& c = GetParam();
    const Bytes b = c.file.Build();
    try {
        Decode(b.data(), b.size());
        FAIL() << "decoded without an error";
    } catch (const vcl::Exception& e) {
        EXPECT_NE(e.Message().find(c.message), std::string::npos) << e.Message();
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the prefix.
        EXPECT_EQ(e.Message().rfind("BMP: ", 0), 0u) << e.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Bmp, DecodeError, testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(BmpDecode, RefusesWhatIsNotABmp) {
    // No bytes, half a signature, a swapped signature, and a right signature without the rest of
    // the 14-byte file header.
    const Bytes cases[] = {{}, {'B'}, {'M', 'B', 0, 0}, {'B', 'M', 1, 2, 3}};
    for (const Bytes& b : cases)
        EXPECT_THROW(Decode(b.data(), b.size()), vcl::Exception) << b.size();
    EXPECT_THROW(Decode(nullptr, 0), vcl::Exception);
}

// Every prefix of a valid file is refused: no partial images, no reads past the end.
TEST(BmpDecode, EveryTruncationRaises) {
    std::vector<std::pair<const char*, Bmp>> files;
    files.push_back({"8 bits", Plain8()});
    Bmp fields{.headerSize = 124,
               .bitCount = 32,
               .compression = 3,
               .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000}};
    fields.width = 3;
    fields.height = 2;
    // Three 4-byte pixels in two rows make 24 bytes, and rows of 32-bit pixels need no padding.
    fields.pixels = Bytes(24, 0x5A);
    files.push_back({"V5 fields", fields});
    Bmp core{.headerSize = 12, .bitCount = 4, .palette = Ramp(16)};
    core.width = 5;
    core.height = 2;
    // Five 4-bit pixels fill 3 bytes, padded to 4, in each of two rows.
    core.pixels = Bytes(8, 0x21);
    files.push_back({"core 4 bits", core});
    Bmp rle{.bitCount = 8, .compression = 1, .colorsUsed = 2, .palette = {kRed, kBlue}};
    rle.width = 4;
    rle.height = 2;
    rle.pixels = {4, 1, 0, 0, 0, 4, 1, 0, 1, 0, 0, 1}; // the last row ends with the end code
    files.push_back({"RLE8", rle});

    for (const auto& [name, file] : files) {
        const Bytes whole = file.Build();
        // The whole file has to decode first; if it did not, every prefix would be refused as well
        // and the loop would prove nothing.
        ASSERT_NO_THROW(Decode(whole.data(), whole.size())) << name;
        for (std::size_t n = 0; n < whole.size(); ++n) {
            // A copy of exactly n bytes, so that ASan sees any read past it.
            const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
            EXPECT_THROW(Decode(prefix.data(), prefix.size()), vcl::Exception)
                << name << " cut at " << n;
        }
    }
}

// Sizes within the limits but far beyond the file are refused before the
// image buffer is allocated.
TEST(BmpDecode, HugeHeaderRaisesWithoutAllocating) {
    struct Case {
        std::int32_t width, height;
        std::uint16_t bits;
    };
    // The first needs 201326592 bytes and the second exactly the default limit of 268435456, so
    // for them the refusal must come from the mere 64 pixel bytes present. The third would need 3
    // GiB once decoded, and the last exceeds the largest width and height.
    for (const Case& c : {Case{8192, 8192, 24}, Case{32768, -2048, 32}, Case{32768, 32768, 1},
                          Case{INT32_MAX, INT32_MAX, 32}}) {
        Bmp f{.bitCount = c.bits};
        // One bit per pixel implies a table of two entries; supplying it keeps the missing table
        // from being the reason for the refusal.
        if (c.bits == 1) f.palette = {kRed, kBlue};
        f.width = c.width;
        f.height = c.height;
        f.pixels = Bytes(64, 0);
        const Bytes b = f.Build();
        // Reset only after Build has made its buffers, so the mark covers Decode alone.
        gLargest = 0;
        gWatching = true;
        EXPECT_THROW(Decode(b.data(), b.size()), vcl::Exception) << c.width << " x " << c.height;
        gWatching = false;
        // Leaves room for the exception and its message, while any of the image buffers would be
        // far larger.
        EXPECT_LT(gLargest, 4096u) << c.width << " x " << c.height;
    }
}

// The allocation limit: a run-length file of a few dozen bytes may describe
// any size of picture, so the limit, not the file's size, decides.
class AllocationLimitGuard {
public:
    // Sets the limit for one scope. The destructor restores the default, not the earlier value, so
    // guards must not be nested. It runs also when an ASSERT leaves the test early, so later tests
    // find the default again.
    explicit AllocationLimitGuard(std::uint64_t bytes) { SetAllocationLimit(bytes); }
    ~AllocationLimitGuard() { SetAllocationLimit(kDefaultAllocationLimit); }
};

// The file is always 14 + 40 + 8 + 2 = 64 bytes, whatever size it claims. As all pixels may be
// skipped, the file's length says nothing about whether the picture is valid.
Bytes TinyRle(std::int32_t width, std::int32_t height) {
    Bmp f{.bitCount = 8, .compression = 1, .palette = {kRed, kBlue}};
    f.width = width;
    f.height = height;
    f.pixels = {0, 1}; // end of bitmap: every pixel skipped
    return f.Build();
}

TEST(BmpAllocationLimit, DecidesWhatASmallRunLengthFileMayClaim) {
    struct Case {
        const char* what;
        std::uint64_t limit;
        std::int32_t width, height;
        const char* refusal; // empty: decodes
    };
    // At 3 bytes per pixel, 600 x 600 needs 1080000 bytes and is over 1 MiB, while 590 x 590 needs
    // 1044300 and fits. 20 x 20 needs exactly 1200, which shows that the limit itself is allowed.
    // A limit of 0 means none.
    const Case cases[] = {
        {"default, just over", kDefaultAllocationLimit, 10000, 9000,
         "image of 10000 x 9000 pixels needs 270000000 bytes, more than the allocation limit "
         "of 268435456 bytes (256 MiB)"},
        {"lowered, just over", 1u << 20, 600, 600,
         "needs 1080000 bytes, more than the allocation limit of 1048576 bytes (1 MiB)"},
        {"lowered, just under", 1u << 20, 590, 590, ""},
        {"lowered to a count of bytes", 1000, 20, 17,
         "needs 1020 bytes, more than the allocation limit of 1000 bytes"},
        {"exactly the limit", 1200, 20, 20, ""},
        {"turned off", 0, 600, 600, ""},
    };
    for (const Case& c : cases) {
        AllocationLimitGuard limit(c.limit);
        EXPECT_EQ(AllocationLimit(), c.limit);
        const Bytes file = TinyRle(c.width, c.height);
        ASSERT_LT(file.size(), 80u);
        gLargest = 0;
        gWatching = true;
        try {
            const Image img = Decode(file.data(), file.size());
            // Watching stops before anything else here and in the handler, so that the checks' own
            // strings are not measured.
            gWatching = false;
            // Reaching this line means the file decoded, which is a failure for any case that
            // names a refusal.
            EXPECT_STREQ(c.refusal, "") << c.what << ": decoded";
            EXPECT_EQ(img.width, c.width) << c.what;
            EXPECT_EQ(img.pixels.size(), std::size_t(3) * c.width * c.height) << c.what;
        } catch (const vcl::Exception& e) {
            gWatching = false;
            EXPECT_NE(e.Message().find(c.refusal), std::string::npos)
                << c.what << ": " << e.Message();
            // An empty string is found in every message, so the check above passes for a case that
            // should have decoded. This one catches it.
            EXPECT_STRNE(c.refusal, "") << c.what << ": " << e.Message();
            EXPECT_LT(gLargest, 4096u) << c.what << ": allocated before refusing";
        }
    }
    // The guard of the last turn has been destroyed by now, so the default must be back.
    EXPECT_EQ(AllocationLimit(), kDefaultAllocationLimit);
}

TEST(BmpAllocationLimit, AppliesToWritingToo) {
    AllocationLimitGuard limit(1000);
    Image img;
    img.width = 20;
    img.height = 17;
    img.bitsPerPixel = 24;
    img.pixels.assign(3 * 20 * 17, 0);
    EXPECT_THROW(Encode(img), vcl::Exception);
    // 20 x 16 takes 960 bytes, under the limit of 1000, while 17 rows take 1020. The file comes to
    // 54 + 960 = 1014 bytes, so the limit is held against the pixels and not the headers.
    img.height = 16;
    img.pixels.resize(3 * 20 * 16);
    EXPECT_EQ(DecodeBytes(Encode(img)).height, 16);
}

// ---------------------------------------------------------------------------
// Writing.

struct RoundTripCase {
    int width;
    int height;
    int bitsPerPixel;
};

void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.width << " x " << c.height << " at " << c.bitsPerPixel << " bits";
}

class RoundTrip : public testing::TestWithParam<RoundTripCase> {};

// The depth must be 24 or 32. The i / 7 term keeps the bytes from repeating every 256, so rows
// that are swapped or shifted show up; byte 7 is 259 + 1 = 260, stored as 4.
Image Pattern(int width, int height, int bitsPerPixel) {
    Image img;
    img.width = width;
    img.height = height;
    img.bitsPerPixel = bitsPerPixel;
    img.sourceBitsPerPixel = bitsPerPixel;
    img.pixels.resize(static_cast<std::size_t>(width) * height * (bitsPerPixel / 8));
    for (std::size_t i = 0; i < img.pixels.size(); ++i)
        img.pixels[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    return img;
}

TEST_P(RoundTrip, WritesBottomUpRowsPaddedToFourBytesAndReadsBack) {
    const auto [w, h, bpp] = GetParam();
    const Image img = Pattern(w, h, bpp);
    const Bytes file = Encode(img);

    const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp / 8;
    // Five pixels at 24 bits take 15 bytes in a stride of 16; at 32 bits the two are equal.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    ASSERT_EQ(file.size(), 54 + stride * h);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(Get32(file, 2), file.size());
    EXPECT_EQ(Get32(file, 10), 54u);
    EXPECT_EQ(Get32(file, 14), 40u);
    EXPECT_EQ(Get32(file, 18), static_cast<std::uint32_t>(w));
    EXPECT_EQ(Get32(file, 22), static_cast<std::uint32_t>(h)); // positive: bottom-up
    EXPECT_EQ(file[26] | (file[27] << 8), 1);
    EXPECT_EQ(file[28] | (file[29] << 8), bpp);
    EXPECT_EQ(Get32(file, 30), 0u); // uncompressed
    EXPECT_EQ(Get32(file, 34), stride * h);
    EXPECT_EQ(Get32(file, 38), 0u); // no resolution claimed
    EXPECT_EQ(Get32(file, 42), 0u);
    EXPECT_EQ(Get32(file, 46), 0u); // no colour table
    for (int r = 0; r < h; ++r) {
        // The first stored row is the image's bottom row; padding is zero.
        const auto* stored = file.data() + 54 + static_cast<std::size_t>(r) * stride;
        // Stored row 0 pairs with image row h - 1. The image itself has no padding, so it is
        // stepped through by rowBytes and the file by stride.
        const auto* source = img.pixels.data() + static_cast<std::size_t>(h - 1 - r) * rowBytes;
        EXPECT_EQ(std::memcmp(stored, source, rowBytes), 0) << "row " << r;
        for (std::size_t p = rowBytes; p < stride; ++p)
            EXPECT_EQ(stored[p], 0) << "row " << r;
    }

    const Image back = Decode(file.data(), file.size());
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.bitsPerPixel, bpp);
    EXPECT_EQ(back.sourceBitsPerPixel, bpp);
    EXPECT_EQ(back.pixels, img.pixels);
}

// Widths 1 to 4 at 24 bits have rows of 3, 6, 9 and 12 bytes, which covers each possible padding:
// 1, 2, 3 and 0.
INSTANTIATE_TEST_SUITE_P(Bmp, RoundTrip,
                         testing::Values(RoundTripCase{1, 1, 24}, RoundTripCase{1, 1, 32},
                                         RoundTripCase{1, 3, 24}, RoundTripCase{2, 2, 24},
                                         RoundTripCase{3, 5, 24}, RoundTripCase{4, 2, 24},
                                         RoundTripCase{5, 3, 24}, RoundTripCase{3, 4, 32},
                                         RoundTripCase{28, 40, 32}, RoundTripCase{18, 17, 24}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_" +
                                    std::to_string(info.param.bitsPerPixel);
                         });

// Every alpha value, with colours above and below it, comes back unchanged.
TEST(BmpEncode, KeepsEveryAlphaByte) {
    Image img;
    img.width = 16;
    img.height = 16;
    img.bitsPerPixel = 32;
    for (int i = 0; i < 256; ++i) {
        const auto a = static_cast<std::uint8_t>(i);
        // Blue is 255 - a, so at low alpha it lies above the alpha value, which premultiplied
        // colours never do. Any step that multiplied or clamped colours by alpha would change
        // these bytes.
        img.pixels.insert(img.pixels.end(), {static_cast<std::uint8_t>(255 - a), a,
                                             static_cast<std::uint8_t>(a / 2), a});
    }
    const Bytes file = Encode(img);
    EXPECT_EQ(Decode(file.data(), file.size()).pixels, img.pixels);
}

TEST(BmpEncode, RefusesInconsistentImages) {
    struct Case {
        const char* name;
        int width, height, bits;
        std::size_t bytes;
        const char* message;
    };
    // Where the size or depth is the point, the buffer is as long as it should be: 2 x 2 at 16
    // bits is 8 bytes and 40000 pixels at 24 bits are 120000, so the buffer check cannot be what
    // refuses them.
    const Case cases[] = {
        {"16 bits", 2, 2, 16, 8, "cannot write 16 bits per pixel"},
        {"zero width", 0, 2, 24, 0, "cannot write an image of 0 x 2"},
        {"negative height", 2, -1, 24, 0, "cannot write an image of 2 x -1"},
        {"short buffer", 3, 2, 24, 17, "pixel buffer holds 17 bytes, 3 x 2 at 24 bits needs 18"},
        {"long buffer", 1, 1, 32, 5, "pixel buffer holds 5 bytes"},
        {"too wide", 40000, 1, 24, 120000, "exceeds the limit"},
    };
    for (const Case& c : cases) {
        Image img;
        img.width = c.width;
        img.height = c.height;
        img.bitsPerPixel = c.bits;
        img.pixels.resize(c.bytes);
        try {
            Encode(img);
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << c.name << ": encoded";
        } catch (const vcl::Exception& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos)
                << c.name << ": " << e.Message();
        }
    }
}

// A picture's Data block in a form stream: the count then the file, read
// back to exactly the counted bytes, and refused when the count is missing or
// promises more than the block holds.
TEST(BmpDataBlock, CountsTheWholeFileAndReadsBackExactlyIt) {
    Image img;
    img.width = 3;
    img.height = 2;
    img.bitsPerPixel = 24;
    img.pixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    const Bytes file = Encode(img);
    // The file is 54 + 2 * 12 = 78 bytes, so the block is 82 bytes long and opens with 78, 0, 0,
    // 0.
    const Bytes block = vcl::bmp::FrameData(file);
    ASSERT_EQ(block.size(), file.size() + 4);
    const std::uint32_t n =
        block[0] | block[1] << 8 | block[2] << 16 | std::uint32_t(block[3]) << 24;
    EXPECT_EQ(n, file.size());

    // Bytes after the counted file are not part of it.
    Bytes trailing = block;
    trailing.push_back(0xEE);
    // The extra byte makes the block longer than its count says. The size must come from the count
    // and not from the block's length.
    const vcl::bmp::FramedFile inside = vcl::bmp::UnframeData(trailing.data(), trailing.size());
    ASSERT_EQ(inside.size, file.size());
    EXPECT_EQ(Bytes(inside.data, inside.data + inside.size), file);

    // An empty picture is stored as a count of zero, and reading that back is valid, unlike a
    // block with no count at all.
    EXPECT_EQ(vcl::bmp::FrameData({}), Bytes(4, 0)) << "an empty picture";
    const Bytes zero(4, 0);
    EXPECT_EQ(vcl::bmp::UnframeData(zero.data(), zero.size()).size, 0u) << "a zero count";
}

TEST(BmpDataBlock, RefusesAMissingCountOrACountBeyondTheBlock) {
    struct Case {
        const char* name;
        Bytes block;
        const char* message;
    };
    // The count is compared with the bytes after the prefix, so 3 fails against 2. The largest
    // count plus 4 would wrap to 3 in 32 bits and seem to fit the 5-byte block.
    const Case cases[] = {
        {"empty", {}, "no length prefix"},
        {"three bytes", {1, 0, 0}, "no length prefix"},
        {"one byte short", {3, 0, 0, 0, 'B', 'M'}, "length 3 exceeds the 2 bytes present"},
        {"4 GiB", {0xFF, 0xFF, 0xFF, 0xFF, 'B'}, "length 4294967295 exceeds the 1 bytes present"},
    };
    for (const Case& c : cases) {
        try {
            vcl::bmp::UnframeData(c.block.data(), c.block.size());
            ADD_FAILURE() << c.name << ": read";
        } catch (const vcl::Exception& e) {
            EXPECT_NE(e.Message().find(c.message), std::string::npos)
                << c.name << ": " << e.Message();
        }
    }
}

} // namespace
