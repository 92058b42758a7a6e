// Fonts and text output, drawn with Qt's glyph rendering.
//
// Text is rendered into a small scratch image covering only the pixels it can
// touch (the text's box, widened for glyph overhang, cut to the clip
// rectangle and the bitmap), which starts as a copy of those pixels. Only the
// colour channels are copied back, so a 32-bit pixel keeps its alpha byte as
// every plain GDI output does, and rows are handled the same way for
// bottom-up and top-down bitmaps.
#include "platform/win/Text.h"

#include "platform/win/IntMath.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>

#include "platform/win/CodePage.h"
#include "platform/win/Gdi.h"
#include "platform/win/PixelKernels.h"

namespace win {
namespace detail {
namespace {

// Windows faces this machine lacks ("Segoe UI", "Tahoma", "MS Sans Serif",
// ...) all become one humanist sans whose metrics are close to them and which
// the setup script installs (package fonts-open-sans). One fixed family,
// rather than whatever fontconfig would pick, keeps output the same on every
// machine.
const QString& FallbackFamily() {
    static const QString family = QStringLiteral("Open Sans");
    return family;
}

QString FamilyFor(const LOGFONTA& lf) {
    const QString face = QString::fromLatin1(
        lf.lfFaceName, static_cast<qsizetype>(strnlen(lf.lfFaceName, LF_FACESIZE)));
    if (face.isEmpty() || !QFontDatabase::hasFamily(face)) return FallbackFamily();
    return face;
}

// Em size in pixels when the LOGFONTA asks for none (height 0).
constexpr int kDefaultEm = 12;
// Sizes are clamped to this range; nothing sensible is drawn beyond it.
constexpr std::int64_t kMaxEm = 2048;

QFont Build(const LOGFONTA& lf) {
    QFont font(FamilyFor(lf));
    // Same glyph shapes and advances on every machine: no hinting, no
    // sub-pixel colour fringes, and no kerning (GDI does not kern here).
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    font.setStyleStrategy(
        lf.lfQuality == NONANTIALIASED_QUALITY
            ? QFont::StyleStrategy(QFont::NoSubpixelAntialias | QFont::NoAntialias)
            : QFont::NoSubpixelAntialias);
    const LONG weight = lf.lfWeight <= 0 ? FW_NORMAL : std::min<LONG>(lf.lfWeight, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(lf.lfItalic != 0);
    font.setUnderline(lf.lfUnderline != 0);
    font.setStrikeOut(lf.lfStrikeOut != 0);

    // Negative height: the em height in pixels. Positive: the cell height
    // (ascent + descent), turned into an em through the face's own ratio.
    std::int64_t em = kDefaultEm;
    const std::int64_t h = lf.lfHeight;
    if (h < 0) {
        em = -h;
    } else if (h > 0) {
        QFont probe = font;
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const double cell = m.ascent() + m.descent();
        em = cell > 0 ? static_cast<std::int64_t>(
                            static_cast<double>(std::min(h, kMaxEm * 4)) * 1000.0 / cell + 0.5)
                      : h;
    }
    font.setPixelSize(static_cast<int>(std::clamp<std::int64_t>(em, 1, kMaxEm)));
    return font;
}

bool HaveGui() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

struct Layer {
    COLORREF color;
    int dx;
    int dy;
};

struct Box {
    std::int64_t left, top, right, bottom;
    bool Empty() const { return left >= right || top >= bottom; }
    Box Intersect(const Box& o) const {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
};

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A caption is laid out the same way on every paint, so a line's shaping
// (Qt's itemizing, HarfBuzz and font look-ups) is kept per font and text:
// its advance as QFontMetrics gives it, and its glyph runs, which draw the
// same pixels as QPainter::drawText of that line. Tabs, control characters
// and underlined or struck-out fonts are drawn by drawText itself: there the
// two are not the same.
struct Shaped {
    std::int64_t advance = 0;
    QList<QGlyphRun> runs; // empty: draw with drawText
    qreal ascent = 0;      // the runs' baseline, from the top of their line
};

// What one LOGFONTA draws with, found once.
struct FontEntry {
    QFont font;
    std::int64_t height = 0;
    std::int64_t ascent = 0;
    bool decorated = false;
    QHash<QString, Shaped> lines;
};

// Both caches are bounded: a program drawing ever new texts or fonts starts
// them afresh instead of growing.
constexpr qsizetype kMaxLinesPerFont = 256;
constexpr std::size_t kMaxFonts = 64;
// Longer lines are shaped on every call rather than kept.
constexpr qsizetype kMaxCachedLine = 1024;

using FontKey = std::array<char, sizeof(LOGFONTA)>;

FontEntry& EntryFor(const LOGFONTA& lf) {
    static std::map<FontKey, FontEntry> cache;
    FontKey key;
    std::memcpy(key.data(), &lf, sizeof lf);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    if (cache.size() >= kMaxFonts) cache.clear();
    FontEntry entry;
    entry.font = Build(lf);
    const QFontMetrics fm(entry.font);
    entry.height = fm.height();
    entry.ascent = fm.ascent();
    entry.decorated = entry.font.underline() || entry.font.strikeOut() || entry.font.overline();
    return cache.emplace(key, std::move(entry)).first->second;
}

bool PlainLine(const QString& line) {
    for (const QChar c : line)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    return true;
}

Shaped ShapeLine(FontEntry& entry, const QString& line) {
    const auto it = entry.lines.constFind(line);
    if (it != entry.lines.constEnd()) return *it;
    Shaped shaped;
    shaped.advance = QFontMetrics(entry.font).horizontalAdvance(line);
    if (!entry.decorated && !line.isEmpty() && PlainLine(line)) {
        QTextLayout layout(line, entry.font);
        layout.beginLayout();
        QTextLine textLine = layout.createLine();
        textLine.setNumColumns(static_cast<int>(line.size()));
        layout.endLayout();
        shaped.runs = layout.glyphRuns();
        shaped.ascent = textLine.ascent();
    }
    if (line.size() > kMaxCachedLine) return shaped;
    if (entry.lines.size() >= kMaxLinesPerFont) entry.lines.clear();
    entry.lines.insert(line, shaped);
    return shaped;
}

QStringList SplitLines(const QString& text, bool single) {
    if (single) return {text};
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

// A line with its place: x and y of its top-left corner, and its advance.
struct Placed {
    QString text;
    Shaped shaped;
    std::int64_t x, y, width;
};

// Places each non-empty line in r by the flags, the first line's top at y;
// returns the lines' box (empty when none has text).
Box PlaceLines(FontEntry& entry, const QStringList& lines, const Box& r, UINT format,
               std::int64_t y, std::vector<Placed>& placed) {
    Box ink{INT64_MAX, INT64_MAX, INT64_MIN, INT64_MIN};
    for (const QString& line : lines) {
        Shaped shaped = ShapeLine(entry, line);
        const std::int64_t w = shaped.advance;
        std::int64_t x = r.left;
        if ((format & DT_CENTER) != 0)
            x = r.left + (r.right - r.left - w) / 2;
        else if ((format & DT_RIGHT) != 0)
            x = r.right - w;
        if (!line.isEmpty()) {
            placed.push_back({line, std::move(shaped), x, y, w});
            ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + w),
                   std::max(ink.bottom, y + entry.height)};
        }
        y += entry.height;
    }
    return ink;
}

// Glyphs may reach past their advance box (italics, overhanging tails):
// the box widened by a line height, then by the layers' offsets.
Box InkBox(const Box& lines, std::int64_t lineHeight, const Layer* layers, int layerCount) {
    int minDx = 0, maxDx = 0, minDy = 0, maxDy = 0;
    for (int i = 0; i < layerCount; ++i) {
        minDx = std::min(minDx, layers[i].dx);
        maxDx = std::max(maxDx, layers[i].dx);
        minDy = std::min(minDy, layers[i].dy);
        maxDy = std::max(maxDy, layers[i].dy);
    }
    return {lines.left - lineHeight + minDx, lines.top - lineHeight + minDy,
            lines.right + lineHeight + maxDx, lines.bottom + lineHeight + maxDy};
}

// The scratch image's top-left aw x ah pixels start as an opaque copy of
// the area's pixels; the rest of it plays no part.
void CopyIn(const Bitmap& bmp, const Box& area, int aw, int ah, QImage& scratch) {
    const int bpp = bmp.BytesPerPixel();
    const OpaqueRowFn copy = ActiveKernels().copyOpaque;
    for (int row = 0; row < ah; ++row) {
        const std::uint8_t* in = bmp.Row(static_cast<int>(area.top) + row) + area.left * bpp;
        auto* out = reinterpret_cast<QRgb*>(scratch.scanLine(row));
        if (bpp == 4) { // BGRA bytes are a QRgb already
            copy(reinterpret_cast<std::uint8_t*>(out), in, aw);
            continue;
        }
        for (int col = 0; col < aw; ++col, in += bpp)
            out[col] = qRgb(in[2], in[1], in[0]);
    }
}

// Only the pixels the text changed go back. As on the platform, text leaves
// 0 in the alpha byte of each 32-bit pixel it changes; the others keep theirs.
void CopyOut(const QImage& scratch, const Box& area, int aw, int ah, Bitmap& bmp) {
    const int bpp = bmp.BytesPerPixel();
    const ChangedRowFn copy = ActiveKernels().copyChanged;
    for (int row = 0; row < ah; ++row) {
        std::uint8_t* out = bmp.Row(static_cast<int>(area.top) + row) + area.left * bpp;
        const auto* in = reinterpret_cast<const QRgb*>(scratch.constScanLine(row));
        if (bpp == 4) {
            copy(out, in, aw);
            continue;
        }
        for (int col = 0; col < aw; ++col, out += bpp) {
            out[0] = static_cast<std::uint8_t>(qBlue(in[col]));
            out[1] = static_cast<std::uint8_t>(qGreen(in[col]));
            out[2] = static_cast<std::uint8_t>(qRed(in[col]));
        }
    }
}

// The lines' backgrounds (when asked for), then each layer over the last;
// the scratch image's top-left is the area's.
void Paint(QImage& scratch, const Box& area, const FontEntry& entry,
           const std::vector<Placed>& placed, const Layer* layers, int layerCount,
           const QColor* background) {
    QPainter painter(&scratch);
    painter.setFont(entry.font);
    if (background != nullptr) {
        for (const Placed& p : placed)
            painter.fillRect(
                QRectF(static_cast<double>(p.x - area.left), static_cast<double>(p.y - area.top),
                       static_cast<double>(p.width), static_cast<double>(entry.height)),
                *background);
    }
    for (int i = 0; i < layerCount; ++i) {
        painter.setPen(ToQColor(layers[i].color));
        for (const Placed& p : placed) {
            const QPointF baseline(
                static_cast<double>(p.x - area.left + layers[i].dx),
                static_cast<double>(p.y - area.top + layers[i].dy + entry.ascent));
            if (p.shaped.runs.isEmpty()) {
                painter.drawText(baseline, p.text);
                continue;
            }
            for (const QGlyphRun& run : p.shaped.runs)
                painter.drawGlyphRun(baseline - QPointF(0, p.shaped.ascent), run);
        }
    }
}

// The scratch image text is drawn on: at least aw x ah, of which only the
// top-left aw x ah pixels are used. Captions are drawn on every paint at
// about the same size, so one image (and Qt's paint engine on it) is kept
// and reused; a rare large one is made for its call only.
QImage& ScratchFor(int aw, int ah) {
    constexpr std::int64_t kMaxKeptPixels = 1 << 18;
    thread_local QImage kept;
    thread_local QImage once;
    once = QImage();
    if (kept.width() >= aw && kept.height() >= ah) return kept;
    const int w = std::max(kept.width(), aw);
    const int h = std::max(kept.height(), ah);
    if (std::int64_t{w} * h > kMaxKeptPixels) {
        once = QImage(aw, ah, QImage::Format_RGB32);
        return once;
    }
    kept = QImage(w, h, QImage::Format_RGB32);
    return kept;
}

// Lays out and draws the text; returns what DrawTextA returns.
int DrawTextCore(HDC hdc, const QString& text, const RECT* rect, UINT format, const Layer* layers,
                 int layerCount, bool allowBackground) {
    if (!HaveGui() || rect == nullptr) return 0;
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr) return 0;
    Bitmap* bmp = DrawableBitmap(*dc);
    if (bmp == nullptr) return 0;

    FontEntry& entry = EntryFor(CurrentFont(*dc)->logFont);
    const std::int64_t lineHeight = entry.height;
    const bool single = (format & DT_SINGLELINE) != 0;
    const QStringList lines = SplitLines(text, single);

    const Box r{rect->left, rect->top, rect->right, rect->bottom};
    std::int64_t y = r.top; // top of the first line
    if (single && (format & DT_VCENTER) != 0)
        y = r.top + (r.bottom - r.top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM) != 0)
        y = r.bottom - lineHeight;
    const int result = single && (format & (DT_VCENTER | DT_BOTTOM)) != 0
                           ? ClampToInt(y - r.top + lineHeight)
                           : ClampToInt(lineHeight * lines.size());
    if (text.isEmpty()) return result;

    std::vector<Placed> placed;
    const Box box = PlaceLines(entry, lines, r, format, y, placed);
    if (placed.empty()) return result;

    Box clip{0, 0, bmp->width, bmp->height};
    if ((format & DT_NOCLIP) == 0) clip = clip.Intersect(r);
    const Box area = clip.Intersect(InkBox(box, lineHeight, layers, layerCount));
    if (area.Empty()) return result;

    const int aw = static_cast<int>(area.right - area.left);
    const int ah = static_cast<int>(area.bottom - area.top);
    QImage& scratch = ScratchFor(aw, ah);
    if (scratch.isNull()) return 0;
    CopyIn(*bmp, area, aw, ah, scratch);
    const QColor background = ToQColor(dc->bkColor);
    Paint(scratch, area, entry, placed, layers, layerCount,
          allowBackground && dc->bkMode == OPAQUE ? &background : nullptr);
    CopyOut(scratch, area, aw, ah, *bmp);
    return result;
}

} // namespace
} // namespace detail

QFont ToQFont(const LOGFONTA& logFont) {
    // Fonts are rebuilt rarely but used on every paint: kept per LOGFONTA.
    return detail::EntryFor(logFont).font;
}

namespace detail {
namespace {

// The font text on a mapped DC is drawn in: the selected one at device size,
// its height rounded to whole device pixels on its own (so text drawn at a
// fractional scale is not exactly the logical text scaled).
LOGFONTA DeviceFont(LOGFONTA lf, const Mapping& m) {
    const std::int64_t height = lf.lfHeight == 0 ? -std::int64_t{kDefaultEm} : lf.lfHeight;
    const std::int64_t scaled = m.ToDevice(height < 0 ? -height : height);
    lf.lfHeight = static_cast<LONG>(std::clamp<std::int64_t>(scaled, 1, kMaxEm * 4));
    if (height < 0) lf.lfHeight = -lf.lfHeight;
    return lf;
}

// Logical units that cover dev device pixels: rounded up, so a rectangle of
// that many logical units is at least dev device pixels wide wherever it
// starts (its device edges are each rounded the same way).
std::int64_t CoveringLogical(const Mapping& m, std::int64_t dev) {
    return (dev * m.den + m.num - 1) / m.num;
}

// On a DC that maps logical units to device pixels the text is laid out and
// drawn at device resolution: font size, rectangle and layer offsets go to
// device pixels, and the height comes back in logical units.
int DrawTextMapped(HDC hdc, const QString& text, const RECT* rect, UINT format, Layer* layers,
                   int layerCount, bool allowBackground) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || rect == nullptr) return 0;
    const Mapping m = MappingOf(*dc);
    if (m.Identity())
        return DrawTextCore(hdc, text, rect, format, layers, layerCount, allowBackground);
    int x = rect->left, y = rect->top;
    int w = ClampToInt(std::int64_t{rect->right} - rect->left);
    int h = ClampToInt(std::int64_t{rect->bottom} - rect->top);
    if (!MapRectToDevice(m, x, y, w, h)) return 0;
    const RECT device{x, y, ClampToInt(std::int64_t{x} + w), ClampToInt(std::int64_t{y} + h)};
    for (int i = 0; i < layerCount; ++i) {
        layers[i].dx = ClampToInt(m.ToDevice(layers[i].dx));
        layers[i].dy = ClampToInt(m.ToDevice(layers[i].dy));
    }
    // Draw with a device-sized copy of the font in place of the selected
    // one for this call only.
    const HFONT selected = dc->font;
    auto font = std::make_unique<Font>();
    font->logFont = DeviceFont(CurrentFont(*dc)->logFont, m);
    const HFONT temporary = static_cast<HFONT>(AddObject(std::move(font)));
    dc->font = temporary;
    const int result =
        DrawTextCore(hdc, text, &device, format, layers, layerCount, allowBackground);
    dc->font = selected;
    RemoveObject(temporary);
    return ClampToInt(m.ToLogical(result));
}

} // namespace

int DrawShadowTextImpl(HDC hdc, LPCWSTR text, UINT count, RECT* rect, DWORD format,
                       COLORREF textColor, COLORREF shadowColor, int dx, int dy) {
    if (text == nullptr) return 0;
    std::size_t length = count;
    if (count == static_cast<UINT>(-1))
        length = std::char_traits<char16_t>::length(text);
    else if (count > static_cast<UINT>(INT32_MAX))
        return 0;
    const QString s = QString::fromUtf16(text, static_cast<qsizetype>(length));
    // Shadow first, text over it; the background is never filled, so the
    // shadow shows on whatever the DC holds.
    Layer layers[2] = {{shadowColor & 0x00FFFFFF, dx, dy}, {textColor & 0x00FFFFFF, 0, 0}};
    return DrawTextMapped(hdc, s, rect, format, layers, 2, false);
}

} // namespace detail

using namespace detail;

HFONT CreateFontIndirectA(const LOGFONTA* logFont) {
    if (logFont == nullptr) return nullptr;
    auto font = std::make_unique<Font>();
    font->logFont = *logFont;
    return static_cast<HFONT>(AddObject(std::move(font)));
}

// On a mapped DC the extent is that of the text as drawn, in the device
// font, given in the logical units that cover it.
namespace {
BOOL TextExtent(HDC hdc, const QString& s, SIZE* size) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || size == nullptr || !HaveGui()) return FALSE;
    const LOGFONTA& lf = CurrentFont(*dc)->logFont;
    const Mapping m = MappingOf(*dc);
    if (m.Identity()) {
        FontEntry& entry = EntryFor(lf);
        size->cx = ClampToInt(ShapeLine(entry, s).advance);
        size->cy = ClampToInt(entry.height);
        return TRUE;
    }
    FontEntry& entry = EntryFor(DeviceFont(lf, m));
    size->cx = ClampToInt(CoveringLogical(m, ShapeLine(entry, s).advance));
    size->cy = ClampToInt(CoveringLogical(m, entry.height));
    return TRUE;
}

qsizetype WideLength(LPCWSTR text, int count) {
    return count == -1 ? static_cast<qsizetype>(std::char_traits<char16_t>::length(text)) : count;
}
} // namespace

BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, SIZE* size) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0) ||
        !HaveGui())
        return FALSE;
    return TextExtent(hdc, DecodeAnsi(text, count, CurrentFont(*dc)->logFont.lfCharSet), size);
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size) {
    if (count < -1 || (text == nullptr && count != 0)) return FALSE;
    const QString s = text ? QString::fromUtf16(text, WideLength(text, count)) : QString();
    return TextExtent(hdc, s, size);
}

int DrawTextA(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || text == nullptr || count < -1) return 0;
    const int length =
        count == -1 ? static_cast<int>(std::min<std::size_t>(std::strlen(text), INT32_MAX)) : count;
    const QString s = DecodeAnsi(text, length, CurrentFont(*dc)->logFont.lfCharSet);
    Layer layer{dc->textColor, 0, 0};
    return DrawTextMapped(hdc, s, rect, format, &layer, 1, true);
}

int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
    Dc* dc = Find<Dc>(hdc);
    if (dc == nullptr || text == nullptr || count < -1) return 0;
    const QString s = QString::fromUtf16(text, WideLength(text, count));
    Layer layer{dc->textColor, 0, 0};
    return DrawTextMapped(hdc, s, rect, format, &layer, 1, true);
}

} // namespace win
