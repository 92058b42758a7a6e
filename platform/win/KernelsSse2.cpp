// The pixel kernels on SSE2, which every x86-64 processor has. Each gives
// exactly what the portable rule in PixelKernels.h gives.
#include "platform/win/PixelKernels.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>

namespace win::detail {

// Wide paths for 32-bit over 32-bit with per-pixel alpha. Channels are split
// into 16-bit lanes by the 0x00FF mask (blue/red) and a 16-bit shift
// (green/alpha), so no unpacking is needed, and round(t / 255) is taken as
// ((t + 128) * 257) >> 16 -- equal to (t + 127) / 255 for every product of
// two bytes. The unsigned saturating byte add clamps as the scalar rule does.
inline __m128i MulDiv255(__m128i x, __m128i f) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

inline __m128i Blend4(__m128i s, __m128i d, __m128i ca, bool scale) {
    const __m128i low = _mm_set1_epi16(0x00FF);
    __m128i rb = _mm_and_si128(s, low);
    __m128i ag = _mm_srli_epi16(s, 8);
    if (scale) {
        rb = MulDiv255(rb, ca);
        ag = MulDiv255(ag, ca);
    }
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(ag, _MM_SHUFFLE(3, 3, 1, 1)),
                                              _MM_SHUFFLE(3, 3, 1, 1));
    const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    const __m128i drb = MulDiv255(_mm_and_si128(d, low), inv);
    const __m128i dag = MulDiv255(_mm_srli_epi16(d, 8), inv);
    const __m128i sp = _mm_or_si128(rb, _mm_slli_epi16(ag, 8));
    const __m128i dp = _mm_or_si128(drb, _mm_slli_epi16(dag, 8));
    return _mm_adds_epu8(sp, dp);
}

// n pixels; src is the first source pixel, or with cols the row's column 0.
void Blend32Sse2(std::uint8_t* dst, const std::uint8_t* src, const int* cols, int n,
                 std::uint32_t ca) {
    const __m128i vca = _mm_set1_epi16(static_cast<short>(ca));
    const bool scale = ca != 255;
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i s;
        if (cols == nullptr) {
            s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
        } else {
            std::uint32_t p[4];
            for (int k = 0; k < 4; ++k)
                std::memcpy(&p[k], src + static_cast<std::ptrdiff_t>(cols[i + k]) * 4, 4);
            s = _mm_set_epi32(static_cast<int>(p[3]), static_cast<int>(p[2]),
                              static_cast<int>(p[1]), static_cast<int>(p[0]));
        }
        auto* out = reinterpret_cast<__m128i*>(dst + i * 4);
        if (!scale) {
            // Groups of opaque or of fully transparent pixels need no arithmetic.
            const __m128i alpha = _mm_srli_epi32(s, 24);
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, _mm_set1_epi32(255))) == 0xFFFF) {
                _mm_storeu_si128(out, s);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(s, _mm_setzero_si128())) == 0xFFFF) continue;
        }
        _mm_storeu_si128(out, Blend4(s, _mm_loadu_si128(out), vca, scale));
    }
    for (; i < n; ++i) {
        const std::uint8_t* p =
            cols == nullptr ? src + i * 4 : src + static_cast<std::ptrdiff_t>(cols[i]) * 4;
        BlendPixel(dst + i * 4, true, p, p[3], ca);
    }
}

void ConstBlendSse2(std::uint8_t* dst, int n, std::uint32_t sp, std::uint32_t inv) {
    const __m128i vs = _mm_set1_epi32(static_cast<int>(sp));
    const __m128i vinv = _mm_set1_epi16(static_cast<short>(inv));
    const __m128i low = _mm_set1_epi16(0x00FF);
    int i = 0;
    if (inv == 0) {
        for (; i + 4 <= n; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + static_cast<std::ptrdiff_t>(i) * 4),
                             vs);
    }
    auto blend4 = [&](__m128i d) {
        const __m128i drb = MulDiv255(_mm_and_si128(d, low), vinv);
        const __m128i dag = MulDiv255(_mm_srli_epi16(d, 8), vinv);
        return _mm_adds_epu8(vs, _mm_or_si128(drb, _mm_slli_epi16(dag, 8)));
    };
    for (; i + 4 <= n; i += 4) {
        auto* out = reinterpret_cast<__m128i*>(dst + static_cast<std::ptrdiff_t>(i) * 4);
        _mm_storeu_si128(out, blend4(_mm_loadu_si128(out)));
    }
    // The last one to three pixels: two through the low half of a register,
    // one through its lowest lane (no round trip through memory).
    if (i + 2 <= n) {
        auto* out = reinterpret_cast<__m128i*>(dst + static_cast<std::ptrdiff_t>(i) * 4);
        _mm_storel_epi64(out, blend4(_mm_loadl_epi64(out)));
        i += 2;
    }
    if (i < n) {
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(i) * 4;
        std::uint32_t d;
        std::memcpy(&d, out, 4);
        d = static_cast<std::uint32_t>(
            _mm_cvtsi128_si32(blend4(_mm_cvtsi32_si128(static_cast<int>(d)))));
        std::memcpy(out, &d, 4);
    }
}

// The colour bytes of each pixel from colours, the alpha byte kept: the
// rows of a solid fill.
void CopyColoursSse2(std::uint8_t* out, const std::uint32_t* colours, int step, int n) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i one = _mm_set1_epi32(static_cast<int>(colours[0]));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* o = reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(i) * 4);
        const __m128i c =
            step == 0 ? one : _mm_loadu_si128(reinterpret_cast<const __m128i*>(colours + i));
        _mm_storeu_si128(
            o, _mm_or_si128(_mm_and_si128(_mm_loadu_si128(o), alpha), _mm_andnot_si128(alpha, c)));
    }
    if (i < n)
        CopyColoursScalar(out + static_cast<std::ptrdiff_t>(i) * 4, colours + i * step, step,
                          n - i);
}

void CopyOpaqueSse2(std::uint8_t* out, const std::uint8_t* in, int n) {
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(
            reinterpret_cast<const __m128i*>(in + static_cast<std::ptrdiff_t>(i) * 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(i) * 4),
                         _mm_or_si128(v, alpha));
    }
    if (i < n)
        CopyOpaqueScalar(out + static_cast<std::ptrdiff_t>(i) * 4,
                         in + static_cast<std::ptrdiff_t>(i) * 4, n - i);
}

// Text's copy back from its scratch image: a pixel the text changed takes
// the new colour and alpha 0, one it left keeps its four bytes.
void CopyChangedSse2(std::uint8_t* out, const std::uint32_t* drawn, int n) {
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        auto* o = reinterpret_cast<__m128i*>(out + static_cast<std::ptrdiff_t>(i) * 4);
        const __m128i old = _mm_loadu_si128(o);
        const __m128i colour = _mm_and_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(drawn + i)), colourBytes);
        const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(old, colourBytes), colour);
        _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(same, old), _mm_andnot_si128(same, colour)));
    }
    if (i < n) CopyChangedScalar(out + static_cast<std::ptrdiff_t>(i) * 4, drawn + i, n - i);
}

} // namespace win::detail
#endif
