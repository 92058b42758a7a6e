// Small helpers for the platform/win tests: the instruction sets the pixel
// kernels can be forced onto, blend settings, the shadow-text routine, and the
// shared pixel surface.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/win/Manifest.h"
#include "platform/win/SimdPath.h"
#include "platform/win/Windows.h"
#include "tests/support/PixelSurface.h"

namespace wintest {

// Every instruction set the pixel kernels may run on, forced in turn; one the
// processor lacks runs the best it has below it.
inline constexpr win::testing::SimdPath kPaths[] = {
    win::testing::SimdPath::Best, win::testing::SimdPath::Avx512, win::testing::SimdPath::Avx2,
    win::testing::SimdPath::Sse2, win::testing::SimdPath::Scalar};

struct PathScope {
    explicit PathScope(win::testing::SimdPath p) { win::testing::ForceSimdPath(p); }
    ~PathScope() { win::testing::ForceSimdPath(win::testing::SimdPath::Best); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;
};

inline const char* Name(win::testing::SimdPath p) {
    switch (p) {
    case win::testing::SimdPath::Best:
        return "best";
    case win::testing::SimdPath::Avx512:
        return "avx512";
    case win::testing::SimdPath::Avx2:
        return "avx2";
    case win::testing::SimdPath::Sse2:
        return "sse2";
    case win::testing::SimdPath::Scalar:
        break;
    }
    return "scalar";
}

using testsupport::PixelSurface;
using testsupport::Px;

inline win::BLENDFUNCTION Blend(int constantAlpha, bool perPixel = true) {
    return win::BLENDFUNCTION{win::AC_SRC_OVER, 0, static_cast<win::BYTE>(constantAlpha),
                              perPixel ? win::AC_SRC_ALPHA : win::BYTE{0}};
}

// The comctl32 shadow-text routine, looked up under a version 6 manifest.
inline win::DRAWSHADOWTEXT ShadowRoutine() {
    win::testing::SetManifestOverride(
        "<assembly xmlns='urn:schemas-microsoft-com:asm.v1'><dependency><dependentAssembly>"
        "<assemblyIdentity name='Microsoft.Windows.Common-Controls' version='6.0.0.0'/>"
        "</dependentAssembly></dependency></assembly>");
    win::testing::ResetModules();
    win::HMODULE m = win::LoadLibraryA("comctl32.dll");
    return reinterpret_cast<win::DRAWSHADOWTEXT>(win::GetProcAddress(m, "DrawShadowText"));
}

} // namespace wintest
