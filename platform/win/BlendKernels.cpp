// The blend's wide kernels: SSE2 on every x86-64 processor, AVX2 and
// AVX-512BW where the processor has them. Each gives exactly what the
// per-pixel rule in BlendKernels.h gives.
#include "platform/win/BlendKernels.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif

namespace win::detail {

#if defined(__SSE2__)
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

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// The same on eight pixels at once where the processor has AVX2; chosen at
// run time, so the program still runs on older processors.
__attribute__((target("avx2"))) inline __m256i MulDiv255x16(__m256i x, __m256i f) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

// Eight pixels by the full rule (exact for opaque and transparent ones too).
template <bool Scale>
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i s, __m256i d, __m256i vca) {
    const __m256i low = _mm256_set1_epi16(0x00FF);
    __m256i rb = _mm256_and_si256(s, low);
    __m256i ag = _mm256_srli_epi16(s, 8);
    if constexpr (Scale) {
        rb = MulDiv255x16(rb, vca);
        ag = MulDiv255x16(ag, vca);
    }
    __m256i alpha;
    __m256i sp = s;
    if constexpr (Scale) {
        alpha = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(ag, _MM_SHUFFLE(3, 3, 1, 1)),
                                       _MM_SHUFFLE(3, 3, 1, 1));
        sp = _mm256_or_si256(rb, _mm256_slli_epi16(ag, 8));
    } else {
        // Each pixel's alpha byte into both of its 16-bit lanes.
        alpha = _mm256_shuffle_epi8(s, _mm256_setr_epi8(3, -1, 3, -1, 7, -1, 7, -1, 11, -1, 11, -1,
                                                        15, -1, 15, -1, 3, -1, 3, -1, 7, -1, 7, -1,
                                                        11, -1, 11, -1, 15, -1, 15, -1));
    }
    const __m256i inv = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    const __m256i drb = MulDiv255x16(_mm256_and_si256(d, low), inv);
    const __m256i dag = MulDiv255x16(_mm256_srli_epi16(d, 8), inv);
    const __m256i dp = _mm256_or_si256(drb, _mm256_slli_epi16(dag, 8));
    return _mm256_adds_epu8(sp, dp);
}

// n destination pixels under one source pixel whose blended-in part is sp
// (S' packed as a pixel) and whose destination factor is inv = 255 - S'a.
__attribute__((target("avx2"))) void ConstBlendAvx2(std::uint8_t* dst, int n, std::uint32_t sp,
                                                    std::uint32_t inv) {
    const __m256i vs = _mm256_set1_epi32(static_cast<int>(sp));
    const __m256i vinv = _mm256_set1_epi16(static_cast<short>(inv));
    const __m256i low = _mm256_set1_epi16(0x00FF);
    int i = 0;
    if (inv == 0) { // an opaque S' replaces the run
        for (; i + 8 <= n; i += 8)
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(dst + static_cast<std::ptrdiff_t>(i) * 4), vs);
    }
    for (; i + 8 <= n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + static_cast<std::ptrdiff_t>(i) * 4);
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i drb = MulDiv255x16(_mm256_and_si256(d, low), vinv);
        const __m256i dag = MulDiv255x16(_mm256_srli_epi16(d, 8), vinv);
        _mm256_storeu_si256(out,
                            _mm256_adds_epu8(vs, _mm256_or_si256(drb, _mm256_slli_epi16(dag, 8))));
    }
    if (i < n) ConstBlendSse2(dst + static_cast<std::ptrdiff_t>(i) * 4, n - i, sp, inv);
}

// At constant alpha 255 an opaque group is the source, an all-zero one the
// destination: the main loop's shortcuts, for the row's two end groups.
template <bool Scale>
__attribute__((target("avx2"))) inline __m256i BlendEnd(__m256i s, __m256i d, __m256i vca) {
    if constexpr (!Scale) {
        if (_mm256_testc_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)))) return s;
        if (_mm256_testz_si256(s, s)) return d;
    }
    return Blend8<Scale>(s, d, vca);
}

template <bool Gather>
__attribute__((target("avx2"))) inline __m256i Load8(const std::uint8_t* src, const int* cols,
                                                     int i) {
    if constexpr (Gather)
        return _mm256_i32gather_epi32(
            reinterpret_cast<const int*>(src),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols + i)), 4);
    else
        return _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(src + static_cast<std::ptrdiff_t>(i) * 4));
}

// Scale (constant alpha below 255) and Gather (stretched source) are
// template parameters so that each loop is free of per-pixel branches.
template <bool Scale, bool Gather>
__attribute__((target("avx2"))) int Blend32Avx2Loop(std::uint8_t* dst, const std::uint8_t* src,
                                                    const int* cols, int n, std::uint32_t ca) {
    const __m256i vca = _mm256_set1_epi16(static_cast<short>(ca));
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = Load8<Gather>(src, cols, i);
        auto* out = reinterpret_cast<__m256i*>(dst + i * 4);
        if constexpr (!Scale) {
            // Eight opaque pixels replace the destination; eight all-zero
            // pixels leave it.
            if (_mm256_testc_si256(s, alphaBytes)) {
                _mm256_store_si256(out, s);
                continue;
            }
            if (_mm256_testz_si256(s, s)) continue;
        }
        _mm256_store_si256(out, Blend8<Scale>(s, _mm256_load_si256(out), vca));
    }
    return i;
}

// One row. The main loop runs on 32-byte aligned destination groups; the
// unaligned first and last eight pixels are blended from the destination as
// it was before the row started and stored after the main loop, overwriting
// the pixels they share with it, so every pixel is blended exactly once.
// The source never overlaps the destination (a self-blend reads a copy).
template <bool Scale, bool Gather>
__attribute__((target("avx2"))) void Blend32Avx2Run(std::uint8_t* dst, const std::uint8_t* src,
                                                    const int* cols, int n, std::uint32_t ca) {
    const __m256i vca = _mm256_set1_epi16(static_cast<short>(ca));
    if (n < 8) {
        alignas(32) std::uint32_t s8[8] = {};
        alignas(32) std::uint32_t d8[8] = {};
        for (int k = 0; k < n; ++k) {
            const int col = Gather ? cols[k] : k;
            std::memcpy(&s8[k], src + static_cast<std::ptrdiff_t>(col) * 4, 4);
        }
        std::memcpy(d8, dst, static_cast<std::size_t>(n) * 4);
        const __m256i r =
            Blend8<Scale>(_mm256_load_si256(reinterpret_cast<const __m256i*>(s8)),
                          _mm256_load_si256(reinterpret_cast<const __m256i*>(d8)), vca);
        _mm256_store_si256(reinterpret_cast<__m256i*>(d8), r);
        std::memcpy(dst, d8, static_cast<std::size_t>(n) * 4);
        return;
    }
    const auto misalign = reinterpret_cast<std::uintptr_t>(dst) & 31;
    if (misalign % 4 != 0) { // rows of 32-bit bitmaps never are; just in case
        Blend32Sse2(dst, src, cols, n, ca);
        return;
    }
    const int head = static_cast<int>(((32 - misalign) & 31) / 4);
    const int last = n - 8;
    auto* headOut = reinterpret_cast<__m256i*>(dst);
    auto* tailOut = reinterpret_cast<__m256i*>(dst + static_cast<std::ptrdiff_t>(last) * 4);
    // Only rows that do not start or end on a group boundary need the ends.
    const bool needHead = head > 0;
    const bool needTail = head > last || (n - head) % 8 != 0;
    __m256i headResult = _mm256_setzero_si256();
    __m256i tailResult = _mm256_setzero_si256();
    if (needHead)
        headResult = BlendEnd<Scale>(Load8<Gather>(src, cols, 0), _mm256_loadu_si256(headOut), vca);
    if (needTail)
        tailResult =
            BlendEnd<Scale>(Load8<Gather>(src, cols, last), _mm256_loadu_si256(tailOut), vca);
    if (head <= last)
        Blend32Avx2Loop<Scale, Gather>(dst + static_cast<std::ptrdiff_t>(head) * 4,
                                       Gather ? src : src + static_cast<std::ptrdiff_t>(head) * 4,
                                       Gather ? cols + head : nullptr, n - head, ca);
    if (needTail) _mm256_storeu_si256(tailOut, tailResult);
    if (needHead) _mm256_storeu_si256(headOut, headResult);
}

WideRow ChooseAvx2(bool scale, bool gather) {
    if (gather) return scale ? &Blend32Avx2Run<true, true> : &Blend32Avx2Run<false, true>;
    return scale ? &Blend32Avx2Run<true, false> : &Blend32Avx2Run<false, false>;
}

bool HaveAvx2() {
    static const bool have = __builtin_cpu_supports("avx2");
    return have;
}

// Sixteen pixels at once where the processor has AVX-512BW. Masked loads
// and stores take the row's last group, so no pixel is touched twice and
// nothing past the row is read.
#define PD_AVX512 __attribute__((target("avx512f,avx512bw")))

PD_AVX512 inline __m512i MulDiv255x32(__m512i x, __m512i f) {
    const __m512i t = _mm512_add_epi16(_mm512_mullo_epi16(x, f), _mm512_set1_epi16(128));
    return _mm512_mulhi_epu16(t, _mm512_set1_epi16(257));
}

template <bool Scale> PD_AVX512 inline __m512i Blend16(__m512i s, __m512i d, __m512i vca) {
    const __m512i low = _mm512_set1_epi16(0x00FF);
    __m512i alpha;
    __m512i sp = s;
    if constexpr (Scale) {
        const __m512i rb = MulDiv255x32(_mm512_and_si512(s, low), vca);
        const __m512i ag = MulDiv255x32(_mm512_srli_epi16(s, 8), vca);
        alpha = _mm512_shufflehi_epi16(_mm512_shufflelo_epi16(ag, _MM_SHUFFLE(3, 3, 1, 1)),
                                       _MM_SHUFFLE(3, 3, 1, 1));
        sp = _mm512_or_si512(rb, _mm512_slli_epi16(ag, 8));
    } else {
        // Each pixel's alpha byte (3, 7, 11, 15 in a lane) into both of its
        // 16-bit halves; 0xFF bytes pick zero.
        alpha = _mm512_shuffle_epi8(
            s, _mm512_set4_epi32(static_cast<int>(0xFF0FFF0Fu), static_cast<int>(0xFF0BFF0Bu),
                                 static_cast<int>(0xFF07FF07u), static_cast<int>(0xFF03FF03u)));
    }
    const __m512i inv = _mm512_sub_epi16(_mm512_set1_epi16(255), alpha);
    const __m512i drb = MulDiv255x32(_mm512_and_si512(d, low), inv);
    const __m512i dag = MulDiv255x32(_mm512_srli_epi16(d, 8), inv);
    return _mm512_adds_epu8(sp, _mm512_or_si512(drb, _mm512_slli_epi16(dag, 8)));
}

template <bool Scale, bool Gather>
PD_AVX512 void Blend32Avx512Run(std::uint8_t* dst, const std::uint8_t* src, const int* cols, int n,
                                std::uint32_t ca) {
    const __m512i vca = _mm512_set1_epi16(static_cast<short>(ca));
    const __m512i alphaBytes = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    for (int i = 0; i < n; i += 16) {
        const __mmask16 m = n - i >= 16 ? static_cast<__mmask16>(0xFFFF)
                                        : static_cast<__mmask16>((1u << (n - i)) - 1);
        __m512i s;
        if constexpr (Gather)
            s = _mm512_mask_i32gather_epi32(_mm512_setzero_si512(), m,
                                            _mm512_maskz_loadu_epi32(m, cols + i), src, 4);
        else
            s = _mm512_maskz_loadu_epi32(m, src + static_cast<std::ptrdiff_t>(i) * 4);
        std::uint8_t* out = dst + static_cast<std::ptrdiff_t>(i) * 4;
        if constexpr (!Scale) {
            // Opaque pixels replace the destination; all-zero ones leave it.
            if (_mm512_mask_cmpge_epu32_mask(m, s, alphaBytes) == m) {
                _mm512_mask_storeu_epi32(out, m, s);
                continue;
            }
            if (_mm512_mask_test_epi32_mask(m, s, s) == 0) continue;
        }
        _mm512_mask_storeu_epi32(out, m, Blend16<Scale>(s, _mm512_maskz_loadu_epi32(m, out), vca));
    }
}

WideRow ChooseAvx512(bool scale, bool gather) {
    if (gather) return scale ? &Blend32Avx512Run<true, true> : &Blend32Avx512Run<false, true>;
    return scale ? &Blend32Avx512Run<true, false> : &Blend32Avx512Run<false, false>;
}

bool HaveAvx512() {
    static const bool have =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return have;
}
#endif
#endif

} // namespace win::detail
