// Small helpers for the platform/win tests: a DC with a DIB section whose
// pixels the tests read and write by (x, y) from the top, computing the
// memory layout themselves rather than trusting the code under test.
#pragma once

#include <cstdint>
#include <cstring>
#include <ostream>
#include <vector>

#include "platform/win/Manifest.h"
#include "platform/win/SimdPath.h"
#include "platform/win/Windows.h"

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

struct Px {
    std::uint8_t b, g, r, a;
    bool operator==(const Px& o) const { return b == o.b && g == o.g && r == o.r && a == o.a; }
};

inline std::ostream& operator<<(std::ostream& os, const Px& p) {
    return os << "(b " << int(p.b) << ", g " << int(p.g) << ", r " << int(p.r) << ", a " << int(p.a)
              << ")";
}

class Dib {
public:
    // height > 0 means bottom-up rows, as in BITMAPINFOHEADER.
    Dib(int width, int height, int bpp) : w_(width), h_(height < 0 ? -height : height), bpp_(bpp) {
        win::BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(win::BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = width;
        bi.bmiHeader.biHeight = height;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = static_cast<win::WORD>(bpp);
        bi.bmiHeader.biCompression = win::BI_RGB;
        bottomUp_ = height > 0;
        stride_ = ((width * bpp + 31) / 32) * 4;
        bmp_ = win::CreateDIBSection(nullptr, &bi, win::DIB_RGB_COLORS, &bits_, nullptr, 0);
        dc_ = win::CreateCompatibleDC(nullptr);
        old_ = win::SelectObject(dc_, bmp_);
    }
    ~Dib() {
        win::SelectObject(dc_, old_);
        win::DeleteDC(dc_);
        win::DeleteObject(bmp_);
    }
    Dib(const Dib&) = delete;
    Dib& operator=(const Dib&) = delete;

    win::HDC dc() const { return dc_; }
    win::HBITMAP bitmap() const { return bmp_; }
    int width() const { return w_; }
    int height() const { return h_; }
    int stride() const { return stride_; }
    bool valid() const { return bits_ != nullptr && dc_ != nullptr; }
    std::uint8_t* bits() const { return static_cast<std::uint8_t*>(bits_); }

    std::uint8_t* At(int x, int y) const {
        const int row = bottomUp_ ? h_ - 1 - y : y;
        return bits() + row * stride_ + x * (bpp_ / 8);
    }
    Px Get(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return Px{p[0], p[1], p[2], bpp_ == 32 ? p[3] : std::uint8_t{255}};
    }
    void Set(int x, int y, Px px) const {
        std::uint8_t* p = At(x, y);
        p[0] = px.b;
        p[1] = px.g;
        p[2] = px.r;
        if (bpp_ == 32) p[3] = px.a;
    }
    void Fill(Px px) const {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                Set(x, y, px);
    }
    std::vector<std::uint8_t> Snapshot() const {
        return std::vector<std::uint8_t>(bits(), bits() + static_cast<std::size_t>(stride_) * h_);
    }

private:
    int w_, h_, bpp_;
    bool bottomUp_ = true;
    int stride_ = 0;
    void* bits_ = nullptr;
    win::HBITMAP bmp_ = nullptr;
    win::HDC dc_ = nullptr;
    win::HGDIOBJ old_ = nullptr;
};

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
