// GdiAlphaBlend, written by hand rather than with QPainter: the result has to
// match the Windows blend bit for bit, which rounds in two steps,
//   S' = round(S * ca / 255)            for every source channel, alpha too,
//   D  = S' + round(D * (255 - S'a) / 255),
// with round(x / 255) = (x + 127) / 255 in integers; QPainter scales and
// rounds the constant alpha differently and cannot be told to do this.
//
// Stretching is nearest neighbour, sampling at pixel centres: destination
// column i (counted from the unclipped destination x) reads source column
//   xs + ((2i + 1) * ws) / (2 * wd)
// and rows likewise; 64-bit unsigned intermediates keep it exact for any int
// sizes. Clipping to the destination bitmap does not shift the sampling.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win/Gdi.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace win {
namespace detail {
namespace {

inline std::uint32_t Div255(std::uint32_t x) { return (x + 127) / 255; }

inline std::uint8_t Sat(std::uint32_t v) { return static_cast<std::uint8_t>(v > 255 ? 255 : v); }

// The general pixel rule. sa is 255 for a source without per-pixel alpha.
// A source that is not premultiplied can push a channel past 255: saturate.
inline void BlendPixel(std::uint8_t* d, bool dstAlpha, const std::uint8_t* s, std::uint32_t sa,
                       std::uint32_t ca) {
    std::uint32_t sb = s[0], sg = s[1], sr = s[2];
    if (ca != 255) {
        sb = Div255(sb * ca);
        sg = Div255(sg * ca);
        sr = Div255(sr * ca);
        sa = Div255(sa * ca);
    }
    const std::uint32_t inv = 255 - sa;
    d[0] = Sat(sb + Div255(d[0] * inv));
    d[1] = Sat(sg + Div255(d[1] * inv));
    d[2] = Sat(sr + Div255(d[2] * inv));
    if (dstAlpha) d[3] = Sat(sa + Div255(d[3] * inv));
}

struct RowJob {
    std::uint8_t* dst;          // first destination pixel of the clipped row
    int dstBytes;               // 3 or 4
    const std::uint8_t* src;    // the source row (column 0)
    int srcBytes;               // 3 or 4
    const int* cols;            // source column per destination pixel, or null
    int firstCol;               // with cols null: source column of dst[0]
    int count;
    std::uint32_t ca;
    bool perPixel;
};

#if defined(__SSE2__)
// Four 32-bit pixels at once in 16-bit lanes: the same two-step rounding.
// (x + 127) / 255 equals (y + (y >> 8)) >> 8 with y = x + 128 for every
// x up to 65535, which covers all products of two bytes plus the bias.
inline __m128i Div255x8(__m128i x) {
    const __m128i y = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), 8);
}

inline __m128i AlphaSpread(__m128i px) {
    // Lanes hold b g r a b g r a; copy each pixel's alpha to its four lanes.
    const __m128i a = _mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_shufflehi_epi16(a, _MM_SHUFFLE(3, 3, 3, 3));
}

inline __m128i BlendHalf(__m128i s, __m128i d, __m128i ca, bool scale) {
    if (scale) s = Div255x8(_mm_mullo_epi16(s, ca));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), AlphaSpread(s));
    return _mm_add_epi16(s, Div255x8(_mm_mullo_epi16(d, inv)));
}

// dst and src both 32-bit, contiguous, per-pixel alpha; n pixels.
// Saturation comes for free from the unsigned pack.
void Blend32Simd(std::uint8_t* dst, const std::uint8_t* src, int n, std::uint32_t ca) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i vca = _mm_set1_epi16(static_cast<short>(ca));
    const bool scale = ca != 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        if (!scale) {
            // Whole groups of transparent or opaque pixels need no arithmetic.
            const __m128i alpha = _mm_srli_epi32(s, 24);
            const int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255)));
            if (opaque == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), s);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, zero)) == 0xFFFF) continue;
        }
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i * 4));
        const __m128i lo = BlendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), vca,
                                     scale);
        const __m128i hi = BlendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), vca,
                                     scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) BlendPixel(dst + i * 4, true, src + i * 4, src[i * 4 + 3], ca);
}

// Gathers up to four stretched source pixels into one register.
inline __m128i Gather4(const std::uint8_t* src, const int* cols) {
    std::uint32_t p[4];
    for (int k = 0; k < 4; ++k) std::memcpy(&p[k], src + static_cast<std::ptrdiff_t>(cols[k]) * 4, 4);
    return _mm_set_epi32(static_cast<int>(p[3]), static_cast<int>(p[2]), static_cast<int>(p[1]),
                         static_cast<int>(p[0]));
}

void Blend32SimdStretch(std::uint8_t* dst, const std::uint8_t* src, const int* cols, int n,
                        std::uint32_t ca) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i vca = _mm_set1_epi16(static_cast<short>(ca));
    const bool scale = ca != 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = Gather4(src, cols + i);
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i * 4));
        const __m128i lo = BlendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), vca,
                                     scale);
        const __m128i hi = BlendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), vca,
                                     scale);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        const std::uint8_t* s = src + static_cast<std::ptrdiff_t>(cols[i]) * 4;
        BlendPixel(dst + i * 4, true, s, s[3], ca);
    }
}
#endif

void BlendRow(const RowJob& job) {
#if defined(__SSE2__)
    if (job.dstBytes == 4 && job.srcBytes == 4 && job.perPixel) {
        if (job.cols == nullptr)
            Blend32Simd(job.dst, job.src + static_cast<std::ptrdiff_t>(job.firstCol) * 4, job.count,
                        job.ca);
        else
            Blend32SimdStretch(job.dst, job.src, job.cols, job.count, job.ca);
        return;
    }
#endif
    const bool dstAlpha = job.dstBytes == 4;
    std::uint8_t* d = job.dst;
    for (int i = 0; i < job.count; ++i, d += job.dstBytes) {
        const int col = job.cols != nullptr ? job.cols[i] : job.firstCol + i;
        const std::uint8_t* s = job.src + static_cast<std::ptrdiff_t>(col) * job.srcBytes;
        const std::uint32_t sa = job.perPixel ? s[3] : 255;
        if (job.ca == 255) {
            if (sa == 255) {  // opaque: the source replaces the destination
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                if (dstAlpha) d[3] = 255;
                continue;
            }
            if (sa == 0 && s[0] == 0 && s[1] == 0 && s[2] == 0) continue;  // transparent
        }
        BlendPixel(d, dstAlpha, s, sa, job.ca);
    }
}

// Source index for destination index i of n, sampling a span of m at pixel
// centres; i < n, both positive, so the result lies in [0, m).
inline int MapIndex(std::int64_t i, int n, int m) {
    const std::uint64_t num = (2 * static_cast<std::uint64_t>(i) + 1) * static_cast<std::uint64_t>(m);
    return static_cast<int>(num / (2 * static_cast<std::uint64_t>(n)));
}

}  // namespace
}  // namespace detail

using namespace detail;

BOOL GdiAlphaBlend(HDC hdcDst, int xDst, int yDst, int wDst, int hDst, HDC hdcSrc, int xSrc,
                   int ySrc, int wSrc, int hSrc, BLENDFUNCTION blend) {
    const Dc* dstDc = Find<Dc>(hdcDst);
    const Dc* srcDc = Find<Dc>(hdcSrc);
    if (dstDc == nullptr || srcDc == nullptr) return FALSE;
    Bitmap* dst = DrawableBitmap(*dstDc);
    const Bitmap* src = DrawableBitmap(*srcDc);
    if (dst == nullptr || src == nullptr) return FALSE;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return FALSE;
    if (wDst < 0 || hDst < 0 || wSrc < 0 || hSrc < 0) return FALSE;
    const bool perPixel = blend.AlphaFormat == AC_SRC_ALPHA;
    if (perPixel && src->bitsPerPixel != 32) return FALSE;
    if (xSrc < 0 || ySrc < 0 || std::int64_t{xSrc} + wSrc > src->width ||
        std::int64_t{ySrc} + hSrc > src->height)
        return FALSE;
    if (wDst == 0 || hDst == 0 || wSrc == 0 || hSrc == 0) return TRUE;

    const std::int64_t x0 = std::max<std::int64_t>(xDst, 0);
    const std::int64_t y0 = std::max<std::int64_t>(yDst, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{xDst} + wDst, dst->width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{yDst} + hDst, dst->height);
    if (x0 >= x1 || y0 >= y1) return TRUE;
    const std::uint32_t ca = blend.SourceConstantAlpha;
    if (ca == 0) return TRUE;  // S' is all zero, so every pixel stays as it was

    const int count = static_cast<int>(x1 - x0);
    const std::int64_t i0 = x0 - xDst;  // first drawn destination index

    // Blending a bitmap onto itself: read from a copy of the source rectangle.
    std::vector<std::uint8_t> copy;
    const int srcBytes = src->BytesPerPixel();
    const std::uint8_t* srcBase = nullptr;  // row ySrc, column xSrc
    std::ptrdiff_t srcStep = 0;
    if (src == dst) {
        const std::size_t rowBytes = static_cast<std::size_t>(wSrc) * static_cast<std::size_t>(srcBytes);
        copy.resize(rowBytes * static_cast<std::size_t>(hSrc));
        for (int y = 0; y < hSrc; ++y)
            std::memcpy(copy.data() + rowBytes * static_cast<std::size_t>(y),
                        src->Row(ySrc + y) + static_cast<std::ptrdiff_t>(xSrc) * srcBytes, rowBytes);
        srcBase = copy.data();
        srcStep = static_cast<std::ptrdiff_t>(rowBytes);
    } else {
        srcBase = src->Row(ySrc) + static_cast<std::ptrdiff_t>(xSrc) * srcBytes;
        srcStep = src->RowStep();
    }

    // Column table, kept between calls so a paint does not allocate.
    static std::vector<int> cols;
    const int* colTable = nullptr;
    int firstCol = 0;
    if (wDst == wSrc) {
        firstCol = static_cast<int>(i0);
    } else {
        if (cols.size() < static_cast<std::size_t>(count)) cols.resize(static_cast<std::size_t>(count));
        for (int k = 0; k < count; ++k) cols[static_cast<std::size_t>(k)] = MapIndex(i0 + k, wDst, wSrc);
        colTable = cols.data();
    }

    RowJob job{};
    job.dstBytes = dst->BytesPerPixel();
    job.srcBytes = srcBytes;
    job.cols = colTable;
    job.firstCol = firstCol;
    job.count = count;
    job.ca = ca;
    job.perPixel = perPixel;
    for (std::int64_t y = y0; y < y1; ++y) {
        const int sy = hDst == hSrc ? static_cast<int>(y - yDst) : MapIndex(y - yDst, hDst, hSrc);
        job.dst = dst->Row(static_cast<int>(y)) + x0 * job.dstBytes;
        job.src = srcBase + static_cast<std::ptrdiff_t>(sy) * srcStep;
        BlendRow(job);
    }
    return TRUE;
}

}  // namespace win
