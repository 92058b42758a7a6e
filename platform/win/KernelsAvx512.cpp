// The blend on AVX-512BW, sixteen pixels at once, compiled by function
// attribute and used only where the processor has it. Masked loads and
// stores take the row's last group, so no pixel is touched twice and nothing
// past the row is read. Gives exactly what the portable rule in
// PixelKernels.h gives.
#include "platform/win/PixelKernels.h"

#include <cstddef>

#if defined(PD_WIN_HAVE_AVX512)
#include <immintrin.h>

namespace win::detail {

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

BlendRowFn ChooseBlendAvx512(bool scale, bool gather) {
    if (gather) return scale ? &Blend32Avx512Run<true, true> : &Blend32Avx512Run<false, true>;
    return scale ? &Blend32Avx512Run<true, false> : &Blend32Avx512Run<false, false>;
}

} // namespace win::detail
#endif
