// The pixel kernels on AVX2, eight pixels at once, compiled by function
// attribute and used only where the processor has it. Each gives exactly
// what the portable rule in PixelKernels.h gives.
#include "platform/win/PixelKernels.h"

#include <cstddef>
#include <cstring>

#if defined(PD_WIN_HAVE_AVX2)
#include <immintrin.h>

namespace win::detail {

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

BlendRowFn ChooseBlendAvx2(bool scale, bool gather) {
    if (gather) return scale ? &Blend32Avx2Run<true, true> : &Blend32Avx2Run<false, true>;
    return scale ? &Blend32Avx2Run<true, false> : &Blend32Avx2Run<false, false>;
}

__attribute__((target("avx2"))) void
CopyColoursAvx2(std::uint8_t* out, const std::uint32_t* colours, int step, int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i one = _mm256_set1_epi32(static_cast<int>(colours[0]));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* o = reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(i) * 4);
        const __m256i c =
            step == 0 ? one : _mm256_loadu_si256(reinterpret_cast<const __m256i*>(colours + i));
        _mm256_storeu_si256(o, _mm256_or_si256(_mm256_and_si256(_mm256_loadu_si256(o), alpha),
                                               _mm256_andnot_si256(alpha, c)));
    }
    if (i < n)
        CopyColoursSse2(out + static_cast<std::ptrdiff_t>(i) * 4, colours + i * step, step, n - i);
}

__attribute__((target("avx2"))) void CopyOpaqueAvx2(std::uint8_t* out, const std::uint8_t* in,
                                                    int n) {
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i v = _mm256_loadu_si256(
            reinterpret_cast<const __m256i*>(in + static_cast<std::ptrdiff_t>(i) * 4));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(i) * 4),
                            _mm256_or_si256(v, alpha));
    }
    if (i < n)
        CopyOpaqueSse2(out + static_cast<std::ptrdiff_t>(i) * 4,
                       in + static_cast<std::ptrdiff_t>(i) * 4, n - i);
}

__attribute__((target("avx2"))) void CopyChangedAvx2(std::uint8_t* out, const std::uint32_t* drawn,
                                                     int n) {
    const __m256i colourBytes = _mm256_set1_epi32(0x00FFFFFF);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* o = reinterpret_cast<__m256i*>(out + static_cast<std::ptrdiff_t>(i) * 4);
        const __m256i old = _mm256_loadu_si256(o);
        const __m256i colour = _mm256_and_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(drawn + i)), colourBytes);
        const __m256i same = _mm256_cmpeq_epi32(_mm256_and_si256(old, colourBytes), colour);
        _mm256_storeu_si256(
            o, _mm256_or_si256(_mm256_and_si256(same, old), _mm256_andnot_si256(same, colour)));
    }
    if (i < n) CopyChangedSse2(out + static_cast<std::ptrdiff_t>(i) * 4, drawn + i, n - i);
}

} // namespace win::detail
#endif
