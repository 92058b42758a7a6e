// GdiAlphaBlend, written by hand rather than with QPainter: the result has to
// match the Windows blend bit for bit, and QPainter scales and rounds the
// constant alpha differently and cannot be told to do otherwise.
//
// With per-pixel alpha (AC_SRC_ALPHA) the blend rounds in two steps,
//   S' = round(S * ca / 255)            for every source channel, alpha too,
//   D  = S' + round(D * (255 - S'a) / 255).
// Without it the source's alpha byte is just a fourth channel (255 for a
// 24-bit source, whose pixels are opaque), and every channel is mixed by the
// constant alpha alone, rounded once:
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

#include "platform/win/Gdi.h"
#include "platform/win/PixelKernels.h"
#include "platform/win/Stretch.h"

namespace win {
namespace detail {
namespace {

// A call the blend accepted: both bitmaps, the destination rectangle in
// device pixels with its sampling, and the source rectangle.
struct BlendCall {
    Bitmap* dst;
    const Bitmap* src;
    int xDst, yDst, wDst, hDst;
    StretchAxis ax, ay;
    int xSrc, ySrc, wSrc, hSrc;
    bool perPixel;
    std::uint32_t ca;
};

enum class Verdict { Refuse, NothingToDraw, Draw };

// The refusals (FALSE, nothing drawn), then the calls that succeed without
// drawing; Draw fills in call.
Verdict Accept(HDC hdcDst, int xDst, int yDst, int wDst, int hDst, HDC hdcSrc, int xSrc, int ySrc,
               int wSrc, int hSrc, BLENDFUNCTION blend, BlendCall& call) {
    const Dc* dstDc = Find<Dc>(hdcDst);
    const Dc* srcDc = Find<Dc>(hdcSrc);
    if (dstDc == nullptr || srcDc == nullptr) return Verdict::Refuse;
    // The destination is given in logical units: blend onto the device
    // pixels it covers, stretching the source (which keeps its own pixels).
    const int wLogical = wDst, hLogical = hDst;
    if (wDst < 0 || hDst < 0 || !MapRectToDevice(MappingOf(*dstDc), xDst, yDst, wDst, hDst))
        return Verdict::Refuse;
    Bitmap* dst = DrawableBitmap(*dstDc);
    const Bitmap* src = DrawableBitmap(*srcDc);
    if (dst == nullptr || src == nullptr) return Verdict::Refuse;
    if (blend.BlendOp != AC_SRC_OVER || blend.BlendFlags != 0 ||
        (blend.AlphaFormat != 0 && blend.AlphaFormat != AC_SRC_ALPHA))
        return Verdict::Refuse;
    if (wSrc < 0 || hSrc < 0) return Verdict::Refuse;
    const bool perPixel = blend.AlphaFormat == AC_SRC_ALPHA;
    if (perPixel && src->bitsPerPixel != 32) return Verdict::Refuse;
    if (xSrc < 0 || ySrc < 0 || std::int64_t{xSrc} + wSrc > src->width ||
        std::int64_t{ySrc} + hSrc > src->height)
        return Verdict::Refuse;
    if (wDst == 0 || hDst == 0 || wSrc == 0 || hSrc == 0) return Verdict::NothingToDraw;
    // S' is all zero at constant alpha 0, so every pixel stays as it was.
    if (blend.SourceConstantAlpha == 0) return Verdict::NothingToDraw;
    // On a DC that enlarges, a denser picture of the source is read in its
    // own pixels: the source rectangle mapped into it, each device pixel
    // straight from it. Scale 1 and below, and a source without one, keep
    // the two-step sampling from the logical size.
    const Bitmap& from = DensityFor(*src, MappingOf(*dstDc));
    int wFrom = wLogical, hFrom = hLogical;
    if (&from != src) {
        const int x1 = MapEdge(xSrc + wSrc, src->width, from.width);
        const int y1 = MapEdge(ySrc + hSrc, src->height, from.height);
        xSrc = MapEdge(xSrc, src->width, from.width);
        ySrc = MapEdge(ySrc, src->height, from.height);
        wSrc = x1 - xSrc;
        hSrc = y1 - ySrc;
        wFrom = wDst;
        hFrom = hDst;
    }
    call = BlendCall{dst,
                     &from,
                     xDst,
                     yDst,
                     wDst,
                     hDst,
                     StretchAxis{wDst, wFrom, wSrc},
                     StretchAxis{hDst, hFrom, hSrc},
                     xSrc,
                     ySrc,
                     wSrc,
                     hSrc,
                     perPixel,
                     blend.SourceConstantAlpha};
    return Verdict::Draw;
}

// The destination pixels drawn: the device rectangle cut to the bitmap.
struct Clip {
    std::int64_t x0, y0, x1, y1;
    bool Empty() const { return x0 >= x1 || y0 >= y1; }
};

Clip ClipToDestination(const BlendCall& c) {
    return {std::max<std::int64_t>(c.xDst, 0), std::max<std::int64_t>(c.yDst, 0),
            std::min<std::int64_t>(std::int64_t{c.xDst} + c.wDst, c.dst->width),
            std::min<std::int64_t>(std::int64_t{c.yDst} + c.hDst, c.dst->height)};
}

// Where the source rectangle's rows are read: row ySrc, column xSrc, and the
// step to the next row.
struct SourceRows {
    const std::uint8_t* base;
    std::ptrdiff_t step;
};

// Blending a bitmap onto itself reads from a copy of the source rectangle,
// so no pixel is read after it was written.
SourceRows ReadableSource(const BlendCall& c, std::vector<std::uint8_t>& copy) {
    const int bytes = c.src->BytesPerPixel();
    if (c.src != c.dst)
        return {c.src->Row(c.ySrc) + static_cast<std::ptrdiff_t>(c.xSrc) * bytes, c.src->RowStep()};
    const std::size_t rowBytes = static_cast<std::size_t>(c.wSrc) * static_cast<std::size_t>(bytes);
    copy.resize(rowBytes * static_cast<std::size_t>(c.hSrc));
    for (int y = 0; y < c.hSrc; ++y)
        std::memcpy(copy.data() + rowBytes * static_cast<std::size_t>(y),
                    c.src->Row(c.ySrc + y) + static_cast<std::ptrdiff_t>(c.xSrc) * bytes, rowBytes);
    return {copy.data(), static_cast<std::ptrdiff_t>(rowBytes)};
}

// The source column of each drawn destination column, from the first drawn
// index i0; null when the columns are not stretched, and firstCol is then
// the source column of the first drawn one. The table is kept between calls
// so a paint does not allocate.
const int* ColumnTable(const StretchAxis& ax, std::int64_t i0, int count, int& firstCol) {
    firstCol = 0;
    if (ax.Identity()) {
        firstCol = static_cast<int>(i0);
        return nullptr;
    }
    thread_local std::vector<int> cols;
    thread_local std::vector<int> scratch;
    if (cols.size() < static_cast<std::size_t>(count)) cols.resize(static_cast<std::size_t>(count));
    ax.Map(i0, count, cols.data(), scratch);
    return cols.data();
}

// A stretched row as runs of destination pixels that show one source column.
struct Run {
    int start, count, col;
};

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

// A source stretched several times over is blended run by run, each run one
// colour; short runs are left to the per-pixel routines. 32-bit over 32-bit
// with per-pixel alpha only, and only where a wide routine blends a run.
bool BlendByRuns(const BlendCall& c, const int* colTable, ConstRowFn constRow) {
    return colTable != nullptr && c.perPixel && constRow != nullptr &&
           c.src->BytesPerPixel() == 4 && c.dst->BytesPerPixel() == 4 &&
           std::int64_t{c.wDst} >= 8 * std::int64_t{c.wSrc};
}

// Each run is a blend of one colour: S' and the destination factor are
// worked out once for it; an all-zero S' leaves the run as it is.
void BlendRuns(std::uint8_t* dst, const std::uint8_t* srcRow, const std::vector<Run>& runs,
               std::uint32_t ca, ConstRowFn blend) {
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

struct RowJob {
    BlendRowFn wide;         // chosen once per call; null: the scalar loop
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
            MixPixel(d, dstAlpha, s, job.srcBytes == 4 ? s[3] : 255, job.ca);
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

// The wide routine for 32-bit over 32-bit with per-pixel alpha, or null.
BlendRowFn WideRoutine(const Kernels& k, const BlendCall& c, bool gather) {
    if (c.dst->BytesPerPixel() != 4 || c.src->BytesPerPixel() != 4 || !c.perPixel) return nullptr;
    return k.blend[c.ca != 255 ? 1 : 0][gather ? 1 : 0];
}

void BlendRows(const BlendCall& c, const Clip& clip) {
    const int count = static_cast<int>(clip.x1 - clip.x0);
    std::vector<std::uint8_t> copy;
    const SourceRows rows = ReadableSource(c, copy);
    int firstCol = 0;
    const int* colTable = ColumnTable(c.ax, clip.x0 - c.xDst, count, firstCol);

    const Kernels& kernels = ActiveKernels();
    thread_local std::vector<Run> runs;
    runs.clear();
    if (BlendByRuns(c, colTable, kernels.constBlend)) FindRuns(colTable, count, runs);

    RowJob job{};
    job.dstBytes = c.dst->BytesPerPixel();
    job.srcBytes = c.src->BytesPerPixel();
    job.cols = colTable;
    job.firstCol = firstCol;
    job.count = count;
    job.ca = c.ca;
    job.perPixel = c.perPixel;
    job.wide = WideRoutine(kernels, c, colTable != nullptr);
    for (std::int64_t y = clip.y0; y < clip.y1; ++y) {
        const int sy = c.ay.Identity() ? static_cast<int>(y - c.yDst) : c.ay.At(y - c.yDst);
        job.dst = c.dst->Row(static_cast<int>(y)) + clip.x0 * job.dstBytes;
        job.src = rows.base + static_cast<std::ptrdiff_t>(sy) * rows.step;
        if (!runs.empty())
            BlendRuns(job.dst, job.src, runs, c.ca, kernels.constBlend);
        else
            BlendRow(job);
    }
}

} // namespace
} // namespace detail

using namespace detail;

BOOL GdiAlphaBlend(HDC hdcDst, int xDst, int yDst, int wDst, int hDst, HDC hdcSrc, int xSrc,
                   int ySrc, int wSrc, int hSrc, BLENDFUNCTION blend) {
    BlendCall call{};
    switch (Accept(hdcDst, xDst, yDst, wDst, hDst, hdcSrc, xSrc, ySrc, wSrc, hSrc, blend, call)) {
    case Verdict::Refuse:
        return FALSE;
    case Verdict::NothingToDraw:
        return TRUE;
    case Verdict::Draw:
        break;
    }
    const Clip clip = ClipToDestination(call);
    if (!clip.Empty()) BlendRows(call, clip);
    return TRUE;
}

} // namespace win
