// The pixel kernels of platform/win: the blend's per-pixel rule (stated at
// the top of AlphaBlend.cpp), and the row routines the blend, the fills and
// text output run on, one set per instruction set (KernelsSse2.cpp,
// KernelsAvx2.cpp, KernelsAvx512.cpp). PixelKernels.cpp asks the processor
// once which set to use. Internal to platform/win.
#pragma once

#include <cstdint>

namespace win::detail {

inline std::uint32_t Div255(std::uint32_t x) {
    return (x + 127) / 255;
}

inline std::uint8_t Sat(std::uint32_t v) {
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
}

// The per-pixel alpha rule. A source that is not premultiplied can push a
// channel past 255: saturate.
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

// The rule without per-pixel alpha: each channel a mix of source and
// destination by the constant alpha. sa is the source's alpha byte (255 for
// a 24-bit source: a pixel without an alpha byte is opaque).
inline void MixPixel(std::uint8_t* d, bool dstAlpha, const std::uint8_t* s, std::uint32_t sa,
                     std::uint32_t ca) {
    const std::uint32_t inv = 255 - ca;
    d[0] = static_cast<std::uint8_t>(Div255(s[0] * ca + d[0] * inv));
    d[1] = static_cast<std::uint8_t>(Div255(s[1] * ca + d[1] * inv));
    d[2] = static_cast<std::uint8_t>(Div255(s[2] * ca + d[2] * inv));
    if (dstAlpha) d[3] = static_cast<std::uint8_t>(Div255(sa * ca + d[3] * inv));
}

// Blends n 32-bit pixels with per-pixel alpha at constant alpha ca; src is
// the first source pixel, or, with a column table, the source row's column 0.
using BlendRowFn = void (*)(std::uint8_t* dst, const std::uint8_t* src, const int* cols, int n,
                            std::uint32_t ca);
// Blends n destination pixels under one source pixel: sp is S' packed as a
// pixel, inv = 255 - S'a.
using ConstRowFn = void (*)(std::uint8_t* dst, int n, std::uint32_t sp, std::uint32_t inv);
// n 32-bit pixels take the colour bytes of colours[i] (of colours[0] for
// every pixel when step is 0) and keep their own alpha bytes.
using ColourRowFn = void (*)(std::uint8_t* out, const std::uint32_t* colours, int step, int n);
// n 32-bit pixels copied with the alpha byte set to 255.
using OpaqueRowFn = void (*)(std::uint8_t* out, const std::uint8_t* in, int n);
// n 32-bit pixels: each whose colour bytes differ from those of drawn[i]
// takes them with an alpha byte of 0; the others stay as they are.
using ChangedRowFn = void (*)(std::uint8_t* out, const std::uint32_t* drawn, int n);

// The routines of one instruction set. A null blend routine means the
// blend's own per-pixel loop; the copies are never null.
struct Kernels {
    BlendRowFn blend[2][2]; // [constant alpha below 255][stretched, read through a column table]
    ConstRowFn constBlend;
    ColourRowFn copyColours;
    OpaqueRowFn copyOpaque;
    ChangedRowFn copyChanged;
};

// The set in use: the best the processor has, or the one a test forces.
const Kernels& ActiveKernels();

// The portable routines, used where no wide set applies.
void CopyColoursScalar(std::uint8_t* out, const std::uint32_t* colours, int step, int n);
void CopyOpaqueScalar(std::uint8_t* out, const std::uint8_t* in, int n);
void CopyChangedScalar(std::uint8_t* out, const std::uint32_t* drawn, int n);

#if defined(__SSE2__)
void Blend32Sse2(std::uint8_t* dst, const std::uint8_t* src, const int* cols, int n,
                 std::uint32_t ca);
void ConstBlendSse2(std::uint8_t* dst, int n, std::uint32_t sp, std::uint32_t inv);
void CopyColoursSse2(std::uint8_t* out, const std::uint32_t* colours, int step, int n);
void CopyOpaqueSse2(std::uint8_t* out, const std::uint8_t* in, int n);
void CopyChangedSse2(std::uint8_t* out, const std::uint32_t* drawn, int n);

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
// Compiled for AVX2 and AVX-512BW by function attributes and chosen at run
// time, so the program still runs on processors without them.
#define PD_WIN_HAVE_AVX2 1
#define PD_WIN_HAVE_AVX512 1
BlendRowFn ChooseBlendAvx2(bool scale, bool gather);
void ConstBlendAvx2(std::uint8_t* dst, int n, std::uint32_t sp, std::uint32_t inv);
void CopyColoursAvx2(std::uint8_t* out, const std::uint32_t* colours, int step, int n);
void CopyChangedAvx2(std::uint8_t* out, const std::uint32_t* drawn, int n);
void CopyOpaqueAvx2(std::uint8_t* out, const std::uint8_t* in, int n);
BlendRowFn ChooseBlendAvx512(bool scale, bool gather);
#endif
#endif

} // namespace win::detail
