// GdiAlphaBlend, written by hand rather than with QPainter: the result has to
// match the Windows blend bit for bit, and QPainter scales and rounds the
// constant alpha differently and cannot be told to do otherwise.
//
// With per-pixel alpha (AC_SRC_ALPHA) the blend rounds in two steps,
//   S' = round(S * ca / 255)            for every source channel, alpha too,
//   D  = S' + round(D * (255 - S'a) / 255).
// Without it the source's alpha byte is just a fourth channel, and every
// channel is mixed by the constant alpha alone, rounded once:
//   D  = round((S * ca + D * (255 - ca)) / 255).
// In integers round(x / 255) = (x + 127) / 255 (255 is odd: no ties).
//
// Stretching is nearest neighbour by the platform's rule (Stretch.h): rows
// and columns are counted from the unclipped destination edge, so clipping
// does not shift the sampling.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/win/Blend.h"
#include "platform/win/BlendKernels.h"
#include "platform/win/Gdi.h"
#include "platform/win/Stretch.h"

namespace win {
namespace detail {
namespace {

struct RowJob {
    WideRow wide;            // chosen once per call; null: the scalar loop
    std::uint8_t* dst;       // first destination pixel of the clipped row
    int dstBytes;            // 3 or 4
    const std::uint8_t* src; // the source row (column 0)
    int srcBytes;            // 3 or 4
    const int* cols;         // source column per destination pixel, or null
    int firstCol;            // with cols null: source column of dst[0]
    int count;
    std::uint32_t ca;
    bool perPixel;
};

BlendPath gPath = BlendPath::Best;

// The wide routine for 32-bit over 32-bit with per-pixel alpha, the most
// capable the processor offers (or the one a test forces).
WideRow ChooseWide(int dstBytes, int srcBytes, bool perPixel, bool scale, bool gather) {
#if defined(__SSE2__)
    if (dstBytes != 4 || srcBytes != 4 || !perPixel || gPath == BlendPath::Scalar) return nullptr;
#if defined(PD_WIN_HAVE_AVX512)
    if (gPath == BlendPath::Best && HaveAvx512()) return ChooseAvx512(scale, gather);
#endif
#if defined(PD_WIN_HAVE_AVX2)
    if ((gPath == BlendPath::Best || gPath == BlendPath::Avx2) && HaveAvx2())
        return ChooseAvx2(scale, gather);
#endif
    (void)scale;
    (void)gather;
    return &Blend32Sse2;
#else
    (void)dstBytes;
    (void)srcBytes;
    (void)perPixel;
    (void)scale;
    (void)gather;
    return nullptr;
#endif
}

// A row routine for n destination pixels under one source pixel: sp is S'
// packed as a pixel, inv = 255 - S'a.
using ConstRow = void (*)(std::uint8_t* dst, int n, std::uint32_t sp, std::uint32_t inv);

ConstRow ChooseConst() {
#if defined(__SSE2__)
    if (gPath == BlendPath::Scalar) return nullptr;
#if defined(PD_WIN_HAVE_AVX2)
    if ((gPath == BlendPath::Best || gPath == BlendPath::Avx2) && HaveAvx2())
        return &ConstBlendAvx2;
#endif
    return &ConstBlendSse2;
#else
    return nullptr;
#endif
}

// A stretched row as runs of destination pixels that show one source column.
struct Run {
    int start, count, col;
};

// Each run is a blend of one colour: S' and the destination factor are
// worked out once for it; an all-zero S' leaves the run as it is. 32-bit over 32-bit with per-pixel
// alpha only.
void BlendRuns(std::uint8_t* dst, const std::uint8_t* srcRow, const std::vector<Run>& runs,
               std::uint32_t ca, ConstRow blend) {
    for (const Run& run : runs) {
        const std::uint8_t* s = srcRow + static_cast<std::ptrdiff_t>(run.col) * 4;
        std::uint32_t sb = s[0], sg = s[1], sr = s[2], sa = s[3];
        if (ca != 255) {
            sb = Div255(sb * ca);
            sg = Div255(sg * ca);
            sr = Div255(sr * ca);
            sa = Div255(sa * ca);
        }
        const std::uint32_t sp = sb | sg << 8 | sr << 16 | sa << 24;
        std::uint8_t* d = dst + static_cast<std::ptrdiff_t>(run.start) * 4;
        if (sp != 0) blend(d, run.count, sp, 255 - sa);
    }
}

// The runs of equal columns in cols[0 .. count - 1] (count > 0).
void FindRuns(const int* cols, int count, std::vector<Run>& runs) {
    int start = 0;
    int col = cols[0];
    for (int k = 1; k < count; ++k) {
        const int c = cols[k];
        if (c == col) continue;
        runs.push_back({start, k - start, col});
        start = k;
        col = c;
    }
    runs.push_back({start, count - start, col});
}

void BlendRow(const RowJob& job) {
    if (job.wide != nullptr) {
        job.wide(job.dst,
                 job.cols == nullptr ? job.src + static_cast<std::ptrdiff_t>(job.firstCol) * 4
                                     : job.src,
                 job.cols, job.count, job.ca);
        return;
    }
    const bool dstAlpha = job.dstBytes == 4;
    std::uint8_t* d = job.dst;
    if (!job.perPixel && job.ca == 255 && job.srcBytes == 4 && dstAlpha) {
        // Mixed by constant alpha 255 every byte is the source's: a copy.
        if (job.cols == nullptr) {
            std::memcpy(d, job.src + static_cast<std::ptrdiff_t>(job.firstCol) * 4,
                        static_cast<std::size_t>(job.count) * 4);
            return;
        }
        for (int i = 0; i < job.count; ++i)
            std::memcpy(d + static_cast<std::ptrdiff_t>(i) * 4,
                        job.src + static_cast<std::ptrdiff_t>(job.cols[i]) * 4, 4);
        return;
    }
    for (int i = 0; i < job.count; ++i, d += job.dstBytes) {
        const int col = job.cols != nullptr ? job.cols[i] : job.firstCol + i;
        const std::uint8_t* s = job.src + static_cast<std::ptrdiff_t>(col) * job.srcBytes;
        if (!job.perPixel) {
            MixPixel(d, dstAlpha, s, job.srcBytes == 4 ? s[3] : 0, job.ca);
            continue;
        }
        const std::uint32_t sa = s[3];
        if (job.ca == 255) {
            if (sa == 255) { // opaque: the source replaces the destination
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
                if (dstAlpha) d[3] = 255;
                continue;
            }
            if (sa == 0 && s[0] == 0 && s[1] == 0 && s[2] == 0) continue; // transparent
        }
        BlendPixel(d, dstAlpha, s, sa, job.ca);
    }
}

} // namespace

void SetBlendPathForTesting(BlendPath path) {
    gPath = path;
}

} // namespace detail

using namespace detail;

BOOL GdiAlphaBlend(HDC hdcDst, int xDst, int yDst, int wDst, int hDst, HDC hdcSrc, int xSrc,
                   int ySrc, int wSrc, int hSrc, BLENDFUNCTION blend) {
    const Dc* dstDc = Find<Dc>(hdcDst);
    const Dc* srcDc = Find<Dc>(hdcSrc);
    if (dstDc == nullptr || srcDc == nullptr) return FALSE;
    // The destination is given in logical units: blend onto the device
    // pixels it covers, stretching the source (which keeps its own pixels).
    const int wLogical = wDst, hLogical = hDst;
    if (wDst < 0 || hDst < 0 || !MapRectToDevice(MappingOf(*dstDc), xDst, yDst, wDst, hDst))
        return FALSE;
    const StretchAxis ax{wDst, wLogical, wSrc}, ay{hDst, hLogical, hSrc};
    Bitmap* dst = DrawableBitmap(*dstDc);
    const Bitmap* src = DrawableBitmap(*srcDc);
    if (dst == nullptr || src == nullptr) return FALSE;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return FALSE;
    if (wSrc < 0 || hSrc < 0) return FALSE;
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
    if (ca == 0) return TRUE; // S' is all zero, so every pixel stays as it was

    const int count = static_cast<int>(x1 - x0);
    const std::int64_t i0 = x0 - xDst; // first drawn destination index

    // Blending a bitmap onto itself: read from a copy of the source rectangle.
    std::vector<std::uint8_t> copy;
    const int srcBytes = src->BytesPerPixel();
    const std::uint8_t* srcBase = nullptr; // row ySrc, column xSrc
    std::ptrdiff_t srcStep = 0;
    if (src == dst) {
        const std::size_t rowBytes =
            static_cast<std::size_t>(wSrc) * static_cast<std::size_t>(srcBytes);
        copy.resize(rowBytes * static_cast<std::size_t>(hSrc));
        for (int y = 0; y < hSrc; ++y)
            std::memcpy(copy.data() + rowBytes * static_cast<std::size_t>(y),
                        src->Row(ySrc + y) + static_cast<std::ptrdiff_t>(xSrc) * srcBytes,
                        rowBytes);
        srcBase = copy.data();
        srcStep = static_cast<std::ptrdiff_t>(rowBytes);
    } else {
        srcBase = src->Row(ySrc) + static_cast<std::ptrdiff_t>(xSrc) * srcBytes;
        srcStep = src->RowStep();
    }

    // Column table, kept between calls so a paint does not allocate.
    thread_local std::vector<int> cols;
    const int* colTable = nullptr;
    int firstCol = 0;
    if (ax.Identity()) {
        firstCol = static_cast<int>(i0);
    } else {
        if (cols.size() < static_cast<std::size_t>(count))
            cols.resize(static_cast<std::size_t>(count));
        thread_local std::vector<int> scratch;
        ax.Map(i0, count, cols.data(), scratch);
        colTable = cols.data();
    }

    // A source stretched several times over is blended run by run, each run
    // one colour; short runs are left to the per-pixel routines.
    thread_local std::vector<Run> runs;
    runs.clear();
    const ConstRow constRow = ChooseConst();
    if (colTable != nullptr && perPixel && constRow != nullptr && srcBytes == 4 &&
        dst->BytesPerPixel() == 4 && std::int64_t{wDst} >= 8 * std::int64_t{wSrc}) {
        FindRuns(colTable, count, runs);
    }

    RowJob job{};
    job.dstBytes = dst->BytesPerPixel();
    job.srcBytes = srcBytes;
    job.cols = colTable;
    job.firstCol = firstCol;
    job.count = count;
    job.ca = ca;
    job.perPixel = perPixel;
    job.wide = ChooseWide(job.dstBytes, job.srcBytes, perPixel, ca != 255, colTable != nullptr);
    for (std::int64_t y = y0; y < y1; ++y) {
        const int sy = ay.Identity() ? static_cast<int>(y - yDst) : ay.At(y - yDst);
        job.dst = dst->Row(static_cast<int>(y)) + x0 * job.dstBytes;
        job.src = srcBase + static_cast<std::ptrdiff_t>(sy) * srcStep;
        if (!runs.empty())
            BlendRuns(job.dst, job.src, runs, ca, constRow);
        else
            BlendRow(job);
    }
    return TRUE;
}

} // namespace win
