// The one place the processor is asked which wide instruction sets it has,
// and the portable row routines used without them.
#include "platform/win/PixelKernels.h"

#include <cstddef>
#include <cstring>

#include "platform/win/SimdPath.h"
#include "platform/win/WindowHost.h"

namespace win {
namespace detail {

// The alpha mask keeps the top byte of each word, so 0x80112233 given colour 0xFF445566 becomes
// 0x80445566. A step of 0 makes every index 0, which turns the copy into a fill.
void CopyColoursScalar(std::uint8_t* out, const std::uint32_t* colours, int step, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        // Pixels go through memcpy because a byte pointer need not be aligned for a 32-bit access.
        std::memcpy(&v, out + static_cast<std::ptrdiff_t>(i) * 4, 4);
        v = (v & 0xFF000000u) | (colours[i * step] & 0x00FFFFFFu);
        std::memcpy(out + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
    }
}

void CopyOpaqueScalar(std::uint8_t* out, const std::uint8_t* in, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, in + static_cast<std::ptrdiff_t>(i) * 4, 4);
        v |= 0xFF000000u;
        std::memcpy(out + static_cast<std::ptrdiff_t>(i) * 4, &v, 4);
    }
}

void CopyChangedScalar(std::uint8_t* out, const std::uint32_t* drawn, int n) {
    for (int i = 0; i < n; ++i) {
        std::uint32_t v;
        std::memcpy(&v, out + static_cast<std::ptrdiff_t>(i) * 4, 4);
        // Masking drawn[i] drops its alpha from the comparison and also supplies the zero alpha
        // that is stored. With 0xFF102030 in out, drawn 0x00102030 leaves the pixel alone, while
        // 0x00102031 replaces the whole word.
        const std::uint32_t colour = drawn[i] & 0x00FFFFFFu;
        if ((v & 0x00FFFFFFu) != colour)
            std::memcpy(out + static_cast<std::ptrdiff_t>(i) * 4, &colour, 4);
    }
}

namespace {

// Instruction sets in rising order; each level keeps the routines of the
// level below where it has none of its own.
enum class Level { Scalar, Sse2, Avx2, Avx512 };

// Tests run from the widest set down and the first match wins; the static local keeps the answer
// for later calls.
Level ProcessorLevel() {
    static const Level level = [] {
#if defined(PD_WIN_HAVE_AVX512)
        // Both features are required, since the AVX-512 routines are compiled for the BW extension
        // too.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw"))
            return Level::Avx512;
#endif
#if defined(PD_WIN_HAVE_AVX2)
        if (__builtin_cpu_supports("avx2")) return Level::Avx2;
#endif
#if defined(__SSE2__)
        // No run-time test is needed: a build with __SSE2__ defined already assumes the processor
        // has it.
        return Level::Sse2;
#else
        return Level::Scalar;
#endif
    }();
    return level;
}

// Fills the table from the lowest level up, each block overwriting what the one before it set, so
// the order of the blocks matters.
Kernels KernelsFor(Level level) {
    Kernels k{{{nullptr, nullptr}, {nullptr, nullptr}},
              nullptr,
              &CopyColoursScalar,
              &CopyOpaqueScalar,
              &CopyChangedScalar};
#if defined(__SSE2__)
    if (level >= Level::Sse2) {
        for (auto& row : k.blend)
            for (auto& fn : row)
                fn = &Blend32Sse2;
        k.constBlend = &ConstBlendSse2;
        k.copyColours = &CopyColoursSse2;
        k.copyOpaque = &CopyOpaqueSse2;
        k.copyChanged = &CopyChangedSse2;
    }
#endif
#if defined(PD_WIN_HAVE_AVX2)
    if (level >= Level::Avx2) {
        for (int scale = 0; scale < 2; ++scale)
            for (int gather = 0; gather < 2; ++gather)
                k.blend[scale][gather] = ChooseBlendAvx2(scale != 0, gather != 0);
        k.constBlend = &ConstBlendAvx2;
        k.copyColours = &CopyColoursAvx2;
        k.copyChanged = &CopyChangedAvx2;
        k.copyOpaque = &CopyOpaqueAvx2;
    }
#endif
#if defined(PD_WIN_HAVE_AVX512)
    // Only the blends are replaced here; constBlend and the copies stay the AVX2 ones.
    if (level >= Level::Avx512)
        for (int scale = 0; scale < 2; ++scale)
            for (int gather = 0; gather < 2; ++gather)
                k.blend[scale][gather] = ChooseBlendAvx512(scale != 0, gather != 0);
#endif
    return k;
}

const Kernels& KernelsAt(Level level) {
    // The order must match Level, whose value is the index. Being static, the sets outlive every
    // pointer kept in gActive.
    static const Kernels sets[] = {KernelsFor(Level::Scalar), KernelsFor(Level::Sse2),
                                   KernelsFor(Level::Avx2), KernelsFor(Level::Avx512)};
    return sets[static_cast<int>(level)];
}

const Kernels* gActive = nullptr; // null: the processor's best

} // namespace

const Kernels& ActiveKernels() {
    if (gActive == nullptr) gActive = &KernelsAt(ProcessorLevel());
    return *gActive;
}

} // namespace detail

void CopyOpaquePixels(std::uint8_t* out, std::ptrdiff_t outStride, const std::uint8_t* in,
                      std::ptrdiff_t inStride, int width, int height) {
    // A height of zero or less needs no test, as the loop then does not run.
    if (out == nullptr || in == nullptr || width <= 0) return;
    const detail::OpaqueRowFn copy = detail::ActiveKernels().copyOpaque;
    for (int y = 0; y < height; ++y)
        copy(out + y * outStride, in + y * inStride, width);
}

namespace testing {

void ForceSimdPath(SimdPath path) {
    using detail::Level;
    Level level = detail::ProcessorLevel();
    Level cap = level;
    switch (path) {
    case SimdPath::Best:
        break;
    case SimdPath::Avx512:
        cap = Level::Avx512;
        break;
    case SimdPath::Avx2:
        cap = Level::Avx2;
        break;
    case SimdPath::Sse2:
        cap = Level::Sse2;
        break;
    case SimdPath::Scalar:
        cap = Level::Scalar;
        break;
    }
    // A request can only lower the level: with AVX2 as the best, asking for Avx512 stays at Avx2,
    // and asking for Sse2 goes down. Best leaves cap equal to level, which undoes an earlier
    // forced choice.
    if (cap < level) level = cap;
    detail::gActive = &detail::KernelsAt(level);
}

} // namespace testing
} // namespace win
