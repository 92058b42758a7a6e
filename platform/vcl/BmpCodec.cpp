// Reading and writing Windows BMP files.
//
// Hand-written rather than going through QImage: the framework keeps the
// fourth byte of a plain 32-bit pixel exactly as stored (it is the alpha of
// premultiplied artwork, and QImage's reader replaces it with 255), and the
// codec has to build without Qt so that it can be fuzzed on its own.
//
// Every offset and size taken from the file is checked against the buffer
// before it is used, and every size computed from header fields is computed
// in 64 bits against fixed limits before anything is allocated.
#include "platform/vcl/BmpCodec.h"

#include "platform/vcl/SysUtils.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <string>

namespace vcl::bmp {

namespace {

// Limits each side for reading and writing. Width * height * 4 is then at most 2^32, far from
// overflowing 64-bit arithmetic.
constexpr std::int64_t kMaxDimension = 32768;
// Relaxed access is enough, as the number stands alone and no other data is published through it.
std::atomic<std::uint64_t> gAllocationLimit{kDefaultAllocationLimit};
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

enum : std::uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitFields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitFields = 6,
};

// Does not return, so the code after a failed check may rely on the condition having held.
[[noreturn]] void Fail(const std::string& what) {
    throw Exception("BMP: " + what);
}

// Gives eight digits whatever the value: 0x7C00 comes out as 0x00007C00.
std::string Hex(std::uint32_t v) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4)
        s += digits[(v >> shift) & 0xF];
    return s;
}

// Assembled byte by byte, so neither the alignment of p nor the byte order of the machine matters.
// The caller must have checked that the bytes are there; this holds for U32 and I32 too.
std::uint16_t U16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int32_t I32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(U32(p));
}

// Serves error messages. The OS/2 meanings are tested first because codes 3 and 4 name other
// methods in those headers.
std::string CompressionName(std::uint32_t c, bool os2) {
    if (os2 && c == 3) return "Huffman 1D";
    if (os2 && c == 4) return "RLE24";
    switch (c) {
    case kRle8:
        return "RLE8";
    case kRle4:
        return "RLE4";
    case kJpeg:
        return "JPEG";
    case kPng:
        return "PNG";
    case 11:
    case 12:
    case 13:
        return "CMYK";
    default:
        return "unknown";
    }
}

// One colour channel described by a bit mask: extracted and scaled to 0..255
// by proper rounding, so that a full-scale value of any width gives 255.
struct Channel {
    std::uint32_t mask = 0;
    int shift = 0;
    std::uint64_t max = 0; // largest value of the field, 0 when absent

    // A zero mask yields an absent channel. Otherwise the lowest set bit fixes the shift, and the
    // loop that looks for it ends because the mask is not zero.
    static Channel From(std::uint32_t mask, const char* name) {
        Channel c;
        c.mask = mask;
        if (mask == 0) return c;
        while (((mask >> c.shift) & 1u) == 0)
            ++c.shift;
        const std::uint64_t field = static_cast<std::uint64_t>(mask) >> c.shift;
        // A field that is one run of ones has no bit in common with itself plus one: 0x1F & 0x20
        // is 0. Mask 0xA0 shifts down to 5, and 5 & 6 is 4, so it is refused.
        if ((field & (field + 1)) != 0)
            Fail(std::string(name) + " mask " + Hex(mask) + " is not one run of bits");
        c.max = field;
        return c;
    }

    // Adding half of max before dividing rounds to nearest. For a 5-bit field, 16 gives (16 * 255
    // + 15) / 31 = 132 and 31 gives 255. The product needs 64 bits because a mask may be 32 bits
    // wide.
    std::uint8_t Get(std::uint32_t pixel, std::uint8_t absent) const {
        if (max == 0) return absent;
        const std::uint64_t v = (pixel & mask) >> shift;
        return static_cast<std::uint8_t>((v * 255 + max / 2) / max);
    }
};

// Holds the fields as read; they can be relied on once CheckHeader has passed them. Fields that a
// short header lacks keep the zero defaults, which mean uncompressed and no explicit colour count.
struct Header {
    std::uint32_t size = 0; // of the info header
    bool core = false;      // 12-byte header: 16-bit sizes, 3-byte palette entries
    bool os2v2 = false;     // 16- or 64-byte header: compression codes 3 and 4 differ
    std::int64_t width = 0;
    std::int64_t height = 0; // absolute
    bool topDown = false;
    std::uint32_t planes = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
};

// Checks only what is needed to read the fields; whether their values make sense is left to
// CheckHeader.
Header ReadHeader(const std::uint8_t* data, std::size_t size) {
    if (size < 2 || data[0] != 'B' || data[1] != 'M') Fail("not a BMP file (no \"BM\" signature)");
    // 18 bytes are the file header plus the size field that tells how long the info header is.
    if (size < kFileHeaderSize + 4)
        Fail("file is truncated: " + std::to_string(size) + " bytes, the headers need at least " +
             std::to_string(kFileHeaderSize + 4));
    Header h;
    h.size = U32(data + kFileHeaderSize);
    switch (h.size) {
    case 12:
        h.core = true;
        break;
    case 16:
    case 64:
        h.os2v2 = true;
        break;
    case 40:
    case 52:
    case 56:
    case 108:
    case 124:
        break;
    default:
        Fail("unsupported info header size " + std::to_string(h.size));
    }
    // The size is at least 18 here, so the subtraction cannot wrap. From here on, any field inside
    // the info header can be read.
    if (size - kFileHeaderSize < h.size)
        Fail("file is truncated: the " + std::to_string(h.size) + "-byte info header needs " +
             std::to_string(kFileHeaderSize + h.size) + " bytes, " + std::to_string(size) +
             " present");
    const std::uint8_t* ih = data + kFileHeaderSize;
    // The 12-byte header has unsigned 16-bit sides, so its rows run bottom-up and it has no
    // compression field.
    if (h.core) {
        h.width = U16(ih + 4);
        h.height = U16(ih + 6);
        h.planes = U16(ih + 8);
        h.bitCount = U16(ih + 10);
        return h;
    }
    // The short OS/2 header stops after the bit count; the fields it lacks are zero.
    h.width = I32(ih + 4);
    // Widened to 64 bits before the sign is dropped: -2147483648 has no positive counterpart in 32
    // bits. CheckHeader then refuses it as too large.
    const std::int64_t height = I32(ih + 8);
    h.topDown = height < 0;
    h.height = height < 0 ? -height : height;
    h.planes = U16(ih + 12);
    h.bitCount = U16(ih + 14);
    if (h.size >= 40) {
        h.compression = U32(ih + 16);
        h.colorsUsed = U32(ih + 32);
    }
    return h;
}

// The decoders depend on the combinations enforced here, such as RLE8 coming with 8 bits and bit
// fields with 16 or 32. It must run before Decode narrows the sides to int.
void CheckHeader(const Header& h) {
    if (h.width <= 0) Fail("width " + std::to_string(h.width) + " is not positive");
    if (h.height == 0) Fail("height is zero");
    if (h.planes != 1) Fail("plane count is " + std::to_string(h.planes) + ", must be 1");
    const std::uint32_t c = h.compression;
    // OS/2 headers may use codes 0 to 2; in the others the two bit-field codes pass as well.
    if (c != kRgb && c != kRle8 && c != kRle4 &&
        (h.os2v2 || (c != kBitFields && c != kAlphaBitFields)))
        Fail("unsupported compression " + std::to_string(c) + " (" + CompressionName(c, h.os2v2) +
             ")");
    switch (h.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        Fail("unsupported bit count " + std::to_string(h.bitCount));
    }
    if (c == kRle8 && h.bitCount != 8)
        Fail("RLE8 compression with " + std::to_string(h.bitCount) + " bits per pixel");
    if (c == kRle4 && h.bitCount != 4)
        Fail("RLE4 compression with " + std::to_string(h.bitCount) + " bits per pixel");
    if ((c == kBitFields || c == kAlphaBitFields) && h.bitCount != 16 && h.bitCount != 32)
        Fail("bit fields with " + std::to_string(h.bitCount) + " bits per pixel");
    // DecodeRle counts rows from the bottom and does not look at topDown.
    if ((c == kRle8 || c == kRle4) && h.topDown)
        Fail("a run-length encoded image cannot be top-down");
    if (h.width > kMaxDimension || h.height > kMaxDimension)
        Fail("image of " + std::to_string(h.width) + " x " + std::to_string(h.height) +
             " pixels exceeds the limit of " + std::to_string(kMaxDimension) + " x " +
             std::to_string(kMaxDimension));
}

// Colour table as B, G, R triples. Always 256 entries: those the file does
// not define stay black, so any index a pixel holds stays inside the table.
using Palette = std::array<std::uint8_t, 256 * 3>;

// What lies between the header and the pixels. pixelOffset is known to be past the headers and
// tables may be cut by it, but it may still lie beyond the end of the file, so both decoders check
// it.
struct Layout {
    std::size_t pixelOffset = 0;
    Palette palette{};
    std::array<Channel, 4> channels; // red, green, blue, alpha
};

Layout ReadLayout(const std::uint8_t* data, std::size_t size, const Header& h) {
    Layout l;
    const std::uint32_t offBits = U32(data + 10);
    // End of the headers found so far; the colour table, if there is one, starts here.
    std::uint64_t tableStart = kFileHeaderSize + h.size;

    // Bit masks live at offset 40 of the info header: inside the larger
    // headers, right after the 40-byte one.
    if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
        // Headers of 56 bytes and more have room for a fourth mask. With a smaller header, the
        // alpha bit-field code is what announces one.
        const bool alphaMask = h.compression == kAlphaBitFields || h.size >= 56;
        const std::uint32_t maskBytes = alphaMask ? 16 : 12;
        // Three masks end at 14 + 40 + 12 = 66, four at 70. After a 40-byte header they lie
        // outside what ReadHeader checked, hence the test against the file size.
        const std::uint64_t maskEnd = kFileHeaderSize + kInfoHeaderSize + maskBytes;
        if (maskEnd > size)
            Fail("file is truncated: the bit masks need " + std::to_string(maskEnd) + " bytes, " +
                 std::to_string(size) + " present");
        const std::uint8_t* m = data + kFileHeaderSize + kInfoHeaderSize;
        // A 16-bit pixel is read with U16, so a mask reaching above bit 15 would select bits that
        // are never there.
        const std::uint64_t limit = h.bitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
        static const char* const names[4] = {"red", "green", "blue", "alpha"};
        for (int i = 0; i < (alphaMask ? 4 : 3); ++i) {
            const std::uint32_t mask = U32(m + 4 * i);
            if (mask > limit)
                Fail(std::string(names[i]) + " mask " + Hex(mask) + " does not fit in " +
                     std::to_string(h.bitCount) + " bits");
            l.channels[i] = Channel::From(mask, names[i]);
        }
        // After a 40-byte header the masks push the table from 54 to 66 or 70. In a 124-byte
        // header they lie inside, and the start stays at 138.
        tableStart = std::max(tableStart, maskEnd);
    } else if (h.bitCount == 16) {
        // A 16-bit image without masks has five bits per colour; the top bit is unused. Plain
        // 32-bit pixels need no channels because they are copied as they are.
        l.channels = {Channel::From(0x7C00, "red"), Channel::From(0x03E0, "green"),
                      Channel::From(0x001F, "blue"), Channel{}};
    }

    // Besides refusing overlap, this keeps the unsigned difference offBits - tableStart below from
    // wrapping.
    if (offBits < tableStart)
        Fail("pixel data offset " + std::to_string(offBits) +
             " points inside the headers, which end at " + std::to_string(tableStart));
    l.pixelOffset = offBits;

    if (h.bitCount <= 8) {
        // Palette entries are 3 bytes after the 12-byte header and 4 after the others, whose
        // fourth byte is skipped.
        const std::uint64_t entrySize = h.core ? 3 : 4;
        std::uint64_t count = h.colorsUsed;
        // An 8-bit file with the 12-byte header and pixels at offset 74 has its table at 26, so
        // (74 - 26) / 3 = 16 entries are read instead of 256.
        if (count == 0) {
            // The implied full table may be cut short by where the pixels
            // start (seen in old OS/2 files); an explicit count may not.
            count = std::min<std::uint64_t>(std::uint64_t{1} << h.bitCount,
                                            (offBits - tableStart) / entrySize);
        }
        // The count may be any 32-bit number, so the sum is formed in 64 bits.
        const std::uint64_t needed = tableStart + count * entrySize;
        if (needed > size)
            Fail("colour table of " + std::to_string(count) + " entries needs " +
                 std::to_string(needed) + " bytes, the file has " + std::to_string(size));
        // An explicit count may exceed 256. The surplus entries must be present in the file but
        // are not stored, as the table has no room for them.
        const std::uint64_t used = std::min<std::uint64_t>(count, 256);
        for (std::uint64_t i = 0; i < used; ++i)
            std::memcpy(&l.palette[3 * i], data + tableStart + i * entrySize, 3);
    }
    return l;
}

// Finds the output row for a row in file order. The output is top-down and packed, so in a
// bottom-up image of height 4 file row 0 lands in row 3. The pixel buffer must already have its
// full size.
std::uint8_t* OutRow(Image& img, std::int64_t fileRow, bool topDown) {
    const std::int64_t row = topDown ? fileRow : img.height - 1 - fileRow;
    return img.pixels.data() + static_cast<std::size_t>(row) * img.width * (img.bitsPerPixel / 8);
}

void DecodeUncompressed(const std::uint8_t* data, std::size_t size, const Header& h,
                        const Layout& l, Image& img) {
    // File rows are padded to 4 bytes: 5 pixels at 4 bits are 20 bits, (20 + 31) / 32 * 4 = 4
    // bytes.
    const std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(h.height);
    // An offset past the end counts as no data at all instead of wrapping around.
    const std::uint64_t present = size > l.pixelOffset ? size - l.pixelOffset : 0;
    if (needed > present)
        Fail("file is truncated: pixel data needs " + std::to_string(needed) + " bytes, " +
             std::to_string(present) + " present");
    // Allocated after the length check, so a short file that declares a large image fails before
    // the buffer is made.
    img.pixels.resize(static_cast<std::size_t>(h.width * h.height * (img.bitsPerPixel / 8)));

    const std::size_t w = static_cast<std::size_t>(h.width);
    // These pixels go through the channel masks. Uncompressed 24- and 32-bit rows are copied, and
    // the rest are palette indices.
    const bool masked = h.bitCount == 16 || (h.bitCount == 32 && h.compression != kRgb);
    for (std::int64_t r = 0; r < h.height; ++r) {
        const std::uint8_t* in = data + l.pixelOffset + static_cast<std::size_t>(r) * stride;
        std::uint8_t* out = OutRow(img, r, h.topDown);
        if (masked) {
            const auto& ch = l.channels;
            const std::size_t outBytes = static_cast<std::size_t>(img.bitsPerPixel / 8);
            for (std::size_t x = 0; x < w; ++x, out += outBytes) {
                const std::uint32_t px = h.bitCount == 16 ? U16(in + 2 * x) : U32(in + 4 * x);
                // Output is blue first while the channels are held red first, hence the reversed
                // indices. An alpha mask in a 16-bit file is read but has no output byte to go to.
                out[0] = ch[2].Get(px, 0);
                out[1] = ch[1].Get(px, 0);
                out[2] = ch[0].Get(px, 0);
                if (outBytes == 4) out[3] = ch[3].Get(px, 255); // no alpha field: opaque
            }
        } else if (h.bitCount == 32 || h.bitCount == 24) {
            // File and output use the same byte order, so a whole row is copied and its padding
            // left behind.
            std::memcpy(out, in, w * (h.bitCount / 8));
        } else {
            const unsigned bits = h.bitCount;
            const unsigned valueMask = (1u << bits) - 1;
            for (std::size_t x = 0; x < w; ++x, out += 3) {
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12:
                // byte 1, shift 8 - 4 - 4 = 0, the low half. Widths of 1, 2, 4 and 8 divide a byte
                // evenly, so no index crosses into the next one.
                const std::size_t bit = x * bits;
                const unsigned index = (in[bit / 8] >> (8 - bits - bit % 8)) & valueMask;
                std::memcpy(out, &l.palette[3 * index], 3);
            }
        }
    }
}

// Run-length encoded 4- and 8-bit data. Pixels the stream skips (delta codes,
// early end of line or of bitmap) stay black; runs past the right edge or the
// last row are dropped.
void DecodeRle(const std::uint8_t* data, std::size_t size, const Header& h, const Layout& l,
               Image& img) {
    // The length of the stream cannot be foretold from the sides, so the buffer is made first;
    // Decode has already held its size against the limit. Zero bytes supply the black of skipped
    // pixels.
    img.pixels.assign(static_cast<std::size_t>(h.width * h.height * 3), 0);
    const bool four = h.compression == kRle4;
    std::size_t p = l.pixelOffset;
    std::int64_t x = 0;
    std::int64_t y = 0; // counted from the bottom row
    // Does no checks itself: the loops keep px below the width, and the outer loop keeps y below
    // the height.
    auto put = [&](std::int64_t px, unsigned index) {
        std::memcpy(OutRow(img, y, false) + 3 * px, &l.palette[3 * index], 3);
    };
    auto truncated = [&] {
        Fail("file is truncated: run-length data ends at row " + std::to_string(y) + " of " +
             std::to_string(h.height) + " without an end-of-bitmap code");
    };
    // Reaching the last row's end is accepted as the end of the picture, even without an
    // end-of-bitmap code.
    while (y < h.height) {
        // Written as p > size - 2 so that a huge offset cannot overflow the sum. Once it passes, p
        // stays within the file, which the later size - p relies on.
        if (size < 2 || p > size - 2) truncated();
        const unsigned count = data[p];
        const unsigned value = data[p + 1];
        p += 2;
        if (count > 0) {
            // In 4-bit data the two halves of the byte alternate, high half first: count 5 with
            // value 0x12 gives 1, 2, 1, 2, 1.
            for (unsigned i = 0; i < count && x + i < h.width; ++i)
                put(x + i, four ? ((i & 1) ? value & 0xF : value >> 4) : value);
            // Moves by the full count even when the run was clipped, so what follows on this line
            // is dropped too until the next end of line or delta code.
            x += count;
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++y;
        } else if (value == 1) { // end of bitmap
            break;
        } else if (value == 2) { // delta
            if (p > size - 2) truncated();
            // Moves right and up without drawing. If y passes the last row, the outer loop ends.
            x += data[p];
            y += data[p + 1];
            p += 2;
        } else { // absolute run of `value` pixels, padded to a 16-bit boundary
            // Two 4-bit pixels share a byte: 5 pixels take 3 bytes, padded to 4. In 8-bit data 5
            // pixels take 5 bytes, padded to 6.
            const std::size_t bytes = four ? (value + 1) / 2 : value;
            const std::size_t padded = bytes + (bytes & 1);
            // The padding byte must be present as well. Checking the whole run here lets the loop
            // below read without further tests.
            if (padded > size - p) truncated();
            for (unsigned i = 0; i < value && x + i < h.width; ++i) {
                const unsigned b = data[p + (four ? i / 2 : i)];
                put(x + i, four ? ((i & 1) ? b & 0xF : b >> 4) : b);
            }
            x += value;
            p += padded;
        }
    }
}

// Stores the low byte first at a position that must already exist in out; PutU32 works the same
// way.
void PutU16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Counts the packed pixels without row padding. A limit of 0 switches the check off.
void CheckSize(std::int64_t width, std::int64_t height, int bitsPerPixel) {
    const std::uint64_t bytes = static_cast<std::uint64_t>(width) *
                                static_cast<std::uint64_t>(height) *
                                static_cast<std::uint64_t>(bitsPerPixel / 8);
    const std::uint64_t limit = AllocationLimit();
    if (limit != 0 && bytes > limit) {
        std::string text = std::to_string(limit) + " bytes";
        // A limit that is a whole number of MiB is also shown that way: 268435456 bytes adds (256
        // MiB).
        if (limit % (1u << 20) == 0) text += " (" + std::to_string(limit >> 20) + " MiB)";
        Fail("image of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels needs " + std::to_string(bytes) +
             " bytes, more than the allocation limit of " + text);
    }
}

} // namespace

std::uint64_t AllocationLimit() {
    return gAllocationLimit.load(std::memory_order_relaxed);
}

// Affects later calls of both Decode and Encode, in every thread.
void SetAllocationLimit(std::uint64_t bytes) {
    gAllocationLimit.store(bytes, std::memory_order_relaxed);
}

// The order of steps carries the checks: the header is validated before the sides are narrowed to
// int, and the size limit is tested before any pixel buffer is allocated. Failures throw, so no
// partial image is returned.
Image Decode(const std::uint8_t* data, std::size_t size) {
    // A null pointer is treated as an empty file and fails on the missing signature.
    if (data == nullptr) size = 0;
    const Header h = ReadHeader(data, size);
    CheckHeader(h);
    Image img;
    img.width = static_cast<int>(h.width);
    img.height = static_cast<int>(h.height);
    img.sourceBitsPerPixel = static_cast<int>(h.bitCount);
    // 32-bit files keep four bytes per pixel. Every other depth, palettes included, is expanded to
    // three.
    img.bitsPerPixel = h.bitCount == 32 ? 32 : 24;
    CheckSize(h.width, h.height, img.bitsPerPixel);
    const Layout l = ReadLayout(data, size, h);
    if (h.compression == kRle8 || h.compression == kRle4)
        DecodeRle(data, size, h, l, img);
    else
        DecodeUncompressed(data, size, h, l, img);
    return img;
}

// Takes packed top-down rows and writes an uncompressed bottom-up file with a 40-byte header. The
// same side and size limits apply as in Decode.
std::vector<std::uint8_t> Encode(const Image& image) {
    if (image.bitsPerPixel != 24 && image.bitsPerPixel != 32)
        Fail("cannot write " + std::to_string(image.bitsPerPixel) +
             " bits per pixel, only 24 or 32");
    if (image.width <= 0 || image.height <= 0)
        Fail("cannot write an image of " + std::to_string(image.width) + " x " +
             std::to_string(image.height) + " pixels");
    if (image.width > kMaxDimension || image.height > kMaxDimension)
        Fail("image of " + std::to_string(image.width) + " x " + std::to_string(image.height) +
             " pixels exceeds the limit of " + std::to_string(kMaxDimension) + " x " +
             std::to_string(kMaxDimension));
    CheckSize(image.width, image.height, image.bitsPerPixel);
    const std::size_t bpp = static_cast<std::size_t>(image.bitsPerPixel / 8);
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * bpp;
    const std::size_t expected = rowBytes * static_cast<std::size_t>(image.height);
    // The size must match exactly, since the row loop below reads the buffer without further
    // checks.
    if (image.pixels.size() != expected)
        Fail("pixel buffer holds " + std::to_string(image.pixels.size()) + " bytes, " +
             std::to_string(image.width) + " x " + std::to_string(image.height) + " at " +
             std::to_string(image.bitsPerPixel) + " bits needs " + std::to_string(expected));

    // 5 pixels at 24 bits make rowBytes 15 and stride 16. The pixels start at offset 54.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    const std::size_t imageSize = stride * static_cast<std::size_t>(image.height);
    const std::size_t offset = kFileHeaderSize + kInfoHeaderSize;
    // Filled with zeros, which supplies the row padding and the header fields that are not set
    // below.
    std::vector<std::uint8_t> out(offset + imageSize, 0);
    out[0] = 'B';
    out[1] = 'M';
    PutU32(out, 2, static_cast<std::uint32_t>(out.size()));
    PutU32(out, 10, static_cast<std::uint32_t>(offset));
    PutU32(out, 14, kInfoHeaderSize);
    PutU32(out, 18, static_cast<std::uint32_t>(image.width));
    PutU32(out, 22, static_cast<std::uint32_t>(image.height)); // positive: bottom-up
    PutU16(out, 26, 1);
    PutU16(out, 28, static_cast<std::uint32_t>(image.bitsPerPixel));
    // 32-bit pixels are written without masks, so Decode copies them back with the fourth byte
    // unchanged.
    PutU32(out, 30, kRgb);
    PutU32(out, 34, static_cast<std::uint32_t>(imageSize));
    // Resolution (offsets 38, 42) stays 0: the image carries none to claim,
    // and colour counts (46, 50) are 0 as there is no table.
    for (int r = 0; r < image.height; ++r) {
        // The file begins with the bottom row, so file row 0 takes the last row of the image.
        const std::uint8_t* in =
            image.pixels.data() + static_cast<std::size_t>(image.height - 1 - r) * rowBytes;
        std::memcpy(out.data() + offset + static_cast<std::size_t>(r) * stride, in, rowBytes);
    }
    return out;
}

// Puts a 4-byte length, low byte first, before the file. A 1 x 1 image at 24 bits is 54 + 4 = 58
// bytes and gets the prefix 3A 00 00 00; an empty file becomes four zero bytes.
std::vector<std::uint8_t> FrameData(const std::vector<std::uint8_t>& file) {
    const auto n = static_cast<std::uint32_t>(file.size());
    std::vector<std::uint8_t> block(4 + file.size());
    for (std::size_t i = 0; i < 4; ++i)
        block[i] = static_cast<std::uint8_t>(n >> (8 * i));
    std::copy(file.begin(), file.end(), block.begin() + 4);
    return block;
}

// Returns a pointer into block, not a copy, so block must outlive the result. Bytes after the
// stated length are ignored.
FramedFile UnframeData(const std::uint8_t* block, std::size_t size) {
    if (size < 4) throw Exception("Bitmap data too short: no length prefix");
    const std::uint32_t n =
        static_cast<std::uint32_t>(block[0]) | (static_cast<std::uint32_t>(block[1]) << 8) |
        (static_cast<std::uint32_t>(block[2]) << 16) | (static_cast<std::uint32_t>(block[3]) << 24);
    // The size is at least 4 here, so the subtraction cannot wrap, whereas adding 4 to n could in
    // 32 bits.
    if (n > size - 4)
        throw Exception("Bitmap data length " + std::to_string(n) + " exceeds the " +
                        std::to_string(size - 4) + " bytes present");
    return {n == 0 ? nullptr : block + 4, n};
}

} // namespace vcl::bmp
