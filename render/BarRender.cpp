// The bar's picture for the faces. The component paints itself lying flat
// (length across, thickness down) into its own buffer; the caption goes on
// after the body has been mirrored, so it always reads left to right, and the
// whole picture is turned a quarter for a vertical bar. The buffer's alpha
// byte is whatever the drawing calls left there; the picture handed to Qt is
// made opaque, or, for a face that composes it over its scene, the alpha
// byte is made the pictures' coverage and the background taken out.
#include "render/BarRender.h"

#include "render/BarCoverage.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroBar.h"
#include "controls/KestroProgress.h"
#include "drawing/ProgressCaption.h"
#include "platform/vcl/Colors.h"
#include "platform/vcl/DeviceScale.h"
#include "platform/vcl/QtBridge.h"
#include "platform/win/WindowHost.h"

#include <QFontInfo>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace kestro {

namespace {

// The caption's font in the framework's terms; set only when it differs, so
// an unchanged font costs no repaint request.
void ApplyFont(TKestroBar& Bar, const QFont& F, const QColor& Color) {
    vcl::TFont font;
    const QFontInfo info(F);
    // A font nobody set (a widget's or a control's default, often a generic
    // name such as "Sans Serif") is drawn in the face Qt itself draws it in,
    // as QProgressBar's text is; a family set by name is handed on as named
    // (the platform gives a face this machine lacks its metric-close
    // substitute).
    const bool named = F.resolveMask() & (QFont::FamilyResolved | QFont::FamiliesResolved);
    font.SetName((named ? F.family() : info.family()).toStdString());
    // The size the text gets, in pixels as the framework's fonts count.
    font.SetHeight(-info.pixelSize());
    vcl::TFontStyles style;
    if (F.bold()) style.Include(vcl::fsBold);
    if (F.italic()) style.Include(vcl::fsItalic);
    if (F.underline()) style.Include(vcl::fsUnderline);
    if (F.strikeOut()) style.Include(vcl::fsStrikeOut);
    font.SetStyle(style);
    font.SetColor(ToTColor(Color));
    vcl::TFont* current = Bar.Font();
    if (current->Name() == font.Name() && current->Height() == font.Height() &&
        current->Style().Bits() == font.Style().Bits() && current->Color() == font.Color())
        return;
    Bar.SetFont(&font);
}

// The linear light of the 256 sRGB channel values.
const std::array<double, 256>& LinearTable() {
    static const auto linear = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            const double c = v / 255.0;
            t[static_cast<std::size_t>(v)] =
                c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return linear;
}

// Relative luminance (sRGB), through the table.
double Luminance(QRgb C) {
    const auto& linear = LinearTable();
    return 0.2126 * linear[static_cast<std::size_t>(qRed(C))] +
           0.7152 * linear[static_cast<std::size_t>(qGreen(C))] +
           0.0722 * linear[static_cast<std::size_t>(qBlue(C))];
}

// The grey level of the same luminance.
int GreyOf(QRgb C) {
    const auto& linear = LinearTable();
    const auto at = std::lower_bound(linear.begin(), linear.end(), Luminance(C));
    return at == linear.end() ? 255 : static_cast<int>(at - linear.begin());
}

double Contrast(double L1, double L2) {
    return (std::max(L1, L2) + 0.05) / (std::min(L1, L2) + 0.05);
}

// The darkest and lightest of what the caption may lie on: the middle half
// of the pictures' Rows rows from Top, over the bar's whole length.
void LuminanceRange(const vcl::TBitmap& Buffer, int Top, int Rows, double& Low, double& High) {
    Low = 1.0;
    High = 0.0;
    const int H = Rows, W = Buffer.Width();
    const int stepX = std::max(1, W / 64);
    for (int y = Top + H / 4; y < Top + std::max(H / 4 + 1, H - H / 4); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(Buffer.ScanLine(y));
        // A bar's rows are runs of one colour: a colour is weighed once a run.
        QRgb last = 0;
        for (int x = 0; x < W; x += stepX) {
            const QRgb c = row[x] & 0xFFFFFFu;
            if (x > 0 && c == last) continue;
            last = c;
            const double l = Luminance(c);
            Low = std::min(Low, l);
            High = std::max(High, l);
        }
    }
}

// The palette's text colour where it stands out by 4.5:1 from everything the
// caption may lie on; otherwise black or white, whichever stands out more.
QColor CaptionColor(const vcl::TBitmap& Buffer, int Top, int Rows, const QColor& Preferred) {
    double low, high;
    LuminanceRange(Buffer, Top, Rows, low, high);
    auto worst = [&](const QColor& C) {
        const double l = Luminance(C.rgb());
        return std::min(Contrast(l, low), Contrast(l, high));
    };
    if (worst(Preferred) >= 4.5) return Preferred;
    const QColor black(Qt::black), white(Qt::white);
    const double b = worst(black), w = worst(white);
    const double p = worst(Preferred);
    if (p >= b && p >= w) return Preferred;
    return b >= w ? black : white;
}

// The disabled look of a colour: turned to the grey of its luminance (so
// the fill keeps its distance from the track), then a third of the way to
// the window's colour.
QRgb Faded(QRgb C, const QColor& Window) {
    const int grey = GreyOf(C);
    return qRgb(grey + (Window.red() - grey) / 3, grey + (Window.green() - grey) / 3,
                grey + (Window.blue() - grey) / 3);
}

// The disabled look over the pictures' Rows rows.
void Fade(vcl::TBitmap& Buffer, int Rows, const QColor& Window) {
    for (int y = 0; y < Rows; ++y) {
        auto* row = reinterpret_cast<QRgb*>(Buffer.ScanLine(y));
        QRgb last = 0, faded = 0;
        for (int x = 0; x < Buffer.Width(); ++x) {
            const QRgb c = row[x] & 0xFFFFFFu;
            if (x == 0 || c != last) {
                last = c;
                faded = Faded(c, Window) & 0xFFFFFFu;
            }
            // The alpha byte stays: a composing picture's coverage.
            row[x] = faded | (row[x] & 0xFF000000u);
        }
    }
}

// The library's manifest in effect for as long as the scope lasts.
class LibraryContext {
public:
    LibraryContext() {
        static const win::HANDLE context = [] {
            const win::ACTCTXA request{sizeof(win::ACTCTXA), 0,
                                       ":/kestroprogress/KestroProgress.manifest"};
            return win::CreateActCtxA(&request);
        }();
        if (context != win::INVALID_HANDLE_VALUE) FActive = win::ActivateActCtx(context, &FCookie);
    }
    ~LibraryContext() {
        if (FActive) win::DeactivateActCtx(0, FCookie);
    }
    LibraryContext(const LibraryContext&) = delete;
    LibraryContext& operator=(const LibraryContext&) = delete;

private:
    win::UINT_PTR FCookie = 0;
    bool FActive = false;
};

} // namespace

void SetBarShadow(TKestroBar& Bar, bool Value) {
    LibraryContext context;
    Bar.SetTextShadow(Value);
}

bool IsBusy(const BarView& View) {
    return View.Minimum == 0 && View.Maximum == 0;
}

int FillLength(const BarView& View, int Length) {
    if (Length <= 0) return 0;
    if (IsBusy(View)) return Length;
    const std::int64_t span = std::int64_t{View.Maximum} - View.Minimum;
    const std::int64_t done = std::int64_t{View.Value} - View.Minimum;
    if (done < 0) return 0; // below the range: reset, nothing done
    // Equal bounds with the value on them: done, as the caption's 100%.
    if (done >= span) return Length;
    // done < 2^32 and Length < 2^31: the product stays below 2^63.
    return static_cast<int>(done * Length / span);
}

namespace {

// The picture Bar cuts into caps and middle (its images, or its frame), and
// its width; 0 when there is none.
int CappedPictureWidth(const TKestroBar& Bar) {
    if (const auto* p = dynamic_cast<const TKestroProgress*>(&Bar)) {
        const vcl::TBitmap* images = p->Prototype() ? p->Prototype()->Images() : p->Images();
        return images->Empty() ? 0 : images->Width();
    }
    if (const auto* a = dynamic_cast<const TKestroAniProgress*>(&Bar))
        return a->ActiveFore()->Empty() ? 0 : a->ActiveFore()->Width();
    return 0;
}

// Between the caption and the caps, unless the bar's textXOffset says
// otherwise.
constexpr int kTextGap = 2;

} // namespace

int SoundMargin(const TKestroBar& Bar) {
    const int margin = std::max(Bar.Margin(), 0);
    const int width = CappedPictureWidth(Bar);
    return width > 0 ? std::min(margin, width / 2) : margin;
}

int DefaultTextInset(const TKestroBar& Bar) {
    return (CappedPictureWidth(Bar) > 0 ? SoundMargin(Bar) : 0) + kTextGap;
}

int PictureThickness(const TKestroBar& Bar) {
    if (const auto* p = dynamic_cast<const TKestroProgress*>(&Bar)) {
        const vcl::TBitmap* images = p->Prototype() ? p->Prototype()->Images() : p->Images();
        return images->Height() / 2;
    }
    if (const auto* a = dynamic_cast<const TKestroAniProgress*>(&Bar)) {
        // The frame gives the bar its shape; without one, the taller pattern.
        if (!a->ActiveFore()->Empty()) return a->ActiveFore()->Height();
        return std::max(a->ActiveMain()->Height(), a->ActiveBack()->Height());
    }
    return 0;
}

namespace {

// Pictures thinner than the bar lie centred across it: the Rows device rows
// the body was painted in at the top of Buffer move down by Offset, and the
// rows around them take the bar's background.
void CentreRows(vcl::TBitmap& Buffer, int Rows, int Offset, vcl::TColor Background) {
    const auto bytes = static_cast<std::size_t>(Buffer.Width()) * 4;
    for (int y = Rows - 1; y >= 0; --y)
        std::memmove(Buffer.ScanLine(y + Offset), Buffer.ScanLine(y), bytes);
    const vcl::TColor c = vcl::ColorToRGB(Background);
    // The platform's fills leave the alpha byte 0; so do these.
    const std::uint32_t px = (c & 0xFFu) << 16 | (c & 0xFF00u) | (c >> 16 & 0xFFu);
    for (int y = 0; y < Buffer.Height(); ++y) {
        if (y == Offset) y += Rows;
        if (y >= Buffer.Height()) break;
        auto* row = reinterpret_cast<std::uint32_t*>(Buffer.ScanLine(y));
        std::fill(row, row + Buffer.Width(), px);
    }
}

// The overlay is drawn where the bar paints its pictures, at the top of its
// buffer: the pictures' rows go up for it and back down after, and the band
// above them is kept aside meanwhile.
template <class F> void AtTheTop(vcl::TBitmap& Buffer, int Rows, int Offset, F&& Draw) {
    const auto bytes = static_cast<std::size_t>(Buffer.Width()) * 4;
    std::vector<std::uint8_t> band(bytes * static_cast<std::size_t>(Offset));
    for (int y = 0; y < Offset; ++y)
        std::memcpy(band.data() + bytes * static_cast<std::size_t>(y), Buffer.ScanLine(y), bytes);
    for (int y = 0; y < Rows; ++y)
        std::memmove(Buffer.ScanLine(y), Buffer.ScanLine(y + Offset), bytes);
    std::forward<F>(Draw)();
    win::GdiFlush();
    for (int y = Rows - 1; y >= 0; --y)
        std::memmove(Buffer.ScanLine(y + Offset), Buffer.ScanLine(y), bytes);
    for (int y = 0; y < Offset; ++y)
        std::memcpy(Buffer.ScanLine(y), band.data() + bytes * static_cast<std::size_t>(y), bytes);
}

// The picture lying flat, made opaque (or premultiplied, composing) in the
// bar's own buffer and wrapped without a copy: valid until the bar paints
// again.
QImage PaintFlat(TKestroBar& Bar, const BarView& View) {
    const bool vertical = View.Orientation == Qt::Vertical;
    const int length = vertical ? View.Size.height() : View.Size.width();
    const int thickness = vertical ? View.Size.width() : View.Size.height();
    if (length <= 0 || thickness <= 0) return {};
    const double scale = View.Scale > 0 ? View.Scale : 1.0;
    // Pictures thinner than the bar keep their own thickness.
    const int pictures = PictureThickness(Bar);
    const int drawn = pictures > 0 && pictures < thickness ? pictures : thickness;

    if (Bar.Width() != length || Bar.Height() != thickness)
        Bar.SetBounds(Bar.Left(), Bar.Top(), length, thickness);
    Bar.SetPosition(FillLength(View, length));
    const QPalette::ColorGroup group = View.Enabled ? QPalette::Active : QPalette::Disabled;
    if (Bar.ParentColor()) {
        // SetColor turns ParentColor off; the colour still comes from the parent.
        const vcl::TColor window = ToTColor(View.Palette.color(group, QPalette::Window));
        if (Bar.Color() != window) {
            Bar.SetColor(window);
            Bar.SetParentColor(true);
        }
    }
    const QColor text = View.Palette.color(group, QPalette::WindowText);
    ApplyFont(Bar, View.Font, text);

    // Drawn with a margin the pictures allow, whatever was set; the setting
    // stays.
    const int margin = Bar.Margin(), sound = SoundMargin(Bar);
    if (sound != margin) Bar.SetMargin(sound);

    // Lying flat, a bar whose fill must grow from the bottom is mirrored
    // when the quarter turn takes its left end to the top.
    const bool mirrored = vertical ? View.Mirrored == View.TextBottomToTop : View.Mirrored;

    const bool composing = !View.Opaque;
    if (composing) ClearCoverage(Bar);
    vcl::TBitmap& buffer = Bar.PaintBody(scale);
    win::GdiFlush();
    // The pictures' device rows, at the top of the buffer as painted; they
    // are centred across the bar below.
    const int rows = drawn == thickness
                         ? buffer.Height()
                         : std::min(vcl::ScaledLength(drawn, scale), buffer.Height());
    const int offset = (buffer.Height() - rows) / 2;
    if (composing) PatternsCover(Bar, buffer, rows, scale);
    // What lies under whatever the pictures leave uncovered.
    QRgb background = ToQColor(vcl::ColorToRGB(Bar.Color())).rgb();
    if (!View.Enabled) {
        const QColor window = View.Palette.color(QPalette::Disabled, QPalette::Window);
        Fade(buffer, rows, window);
        background = Faded(background, window);
    }
    if (mirrored) MirrorColumns(buffer);
    if (offset > 0) CentreRows(buffer, rows, offset, Bar.Color());
    // A composing picture that its pictures cover whole is the opaque one
    // (which a scene draws without blending); only one with pixels left
    // clear needs its coverage kept.
    const bool clear = composing && !Covered(buffer);
    if (!View.Text.isEmpty() && !IsBusy(View)) {
        if (Bar.TextShadow()) {
            // The shadow routine is one entry for the whole program, which a
            // framework bar's look-up under the program's manifest may have
            // emptied since: take it again under the library's.
            LibraryContext context;
            LoadShadowText();
        }
        // A disabled caption is greyed as Qt's own bars grey it: in the
        // palette's disabled text colour, as it stands.
        const QColor colour = View.Enabled ? CaptionColor(buffer, offset, rows, text) : text;
        const std::u16string caption(reinterpret_cast<const char16_t*>(View.Text.utf16()),
                                     static_cast<std::size_t>(View.Text.size()));
        // Without an inset of its own the caption keeps clear of the caps.
        const bool inset = Bar.TextXOffset() == 0;
        if (inset) Bar.SetTextXOffset(DefaultTextInset(Bar));
        // Over a bar covered whole the caption is covered too; elsewhere
        // its coverage is taken from the pixels as they were before it.
        thread_local std::vector<std::uint32_t> before;
        if (clear) Keep(buffer, before);
        Bar.PaintCaptionText(caption, mirrored, ToTColor(colour));
        if (inset) Bar.SetTextXOffset(0);
        if (clear) {
            win::GdiFlush();
            CaptionCoverage(buffer, before, colour.rgb(),
                            ToQColor(vcl::ColorToRGB(Bar.TextShadowColor())).rgb(),
                            Bar.TextShadow());
        }
    }
    if (offset > 0)
        AtTheTop(buffer, rows, offset, [&] { Bar.PaintOverlay(mirrored); });
    else
        Bar.PaintOverlay(mirrored);
    win::GdiFlush();
    if (sound != margin) Bar.SetMargin(margin);

    const int dw = buffer.Width(), dh = buffer.Height();
    std::uint8_t* const bits = buffer.ScanLine(0);
    const qsizetype stride = dh > 1 ? buffer.ScanLine(1) - bits : qsizetype{dw} * 4;
    if (clear && Uncomposite(buffer, background)) {
        QImage premultiplied(bits, dw, dh, stride, QImage::Format_ARGB32_Premultiplied);
        premultiplied.setDevicePixelRatio(scale);
        return premultiplied;
    }
    // In place, with the platform's own kernel for it: every frame of every
    // bar goes through here.
    win::CopyOpaquePixels(bits, stride, bits, stride, dw, dh);
    QImage flat(bits, dw, dh, stride, QImage::Format_RGB32);
    flat.setDevicePixelRatio(scale);
    return flat;
}

// Downward text: a quarter turn clockwise takes the flat bar's left end to
// the top; upward text: counter-clockwise, the left end to the bottom.
QImage Stand(const QImage& Flat, const BarView& View) {
    QImage image = Flat.transformed(QTransform().rotate(View.TextBottomToTop ? -90 : 90));
    image.setDevicePixelRatio(Flat.devicePixelRatio());
    return image;
}

} // namespace

QImage RenderBar(TKestroBar& Bar, const BarView& View) {
    const QImage flat = PaintFlat(Bar, View);
    if (flat.isNull()) return {};
    return View.Orientation == Qt::Vertical ? Stand(flat, View) : flat.copy();
}

void PaintBar(QPainter& Painter, const QRectF& Target, TKestroBar& Bar, const BarView& View) {
    const QImage flat = PaintFlat(Bar, View);
    if (flat.isNull()) return;
    // Drawn straight from the bar's buffer when it lies flat.
    Painter.drawImage(Target, View.Orientation == Qt::Vertical ? Stand(flat, View) : flat);
}

namespace {

// Image's pixels, premultiplied, as the whole of Bitmap.
void CopyPixels(const QImage& Image, vcl::TBitmap& Bitmap) {
    const QImage image = Image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Bitmap.SetPixelFormat(vcl::pf32bit);
    Bitmap.SetSize(image.width(), image.height());
    // Both are 32-bit BGRA in memory, premultiplied.
    const auto bytes = static_cast<std::size_t>(image.width()) * 4;
    for (int y = 0; y < image.height(); ++y)
        std::memcpy(Bitmap.ScanLine(y), image.constScanLine(y), bytes);
}

} // namespace

QSize LogicalSize(QSize Size, qreal Ratio) {
    if (!(Ratio > 0) || Ratio == 1.0) return Size;
    const auto side = [&](int v) { return v <= 0 ? 0 : std::max(1, qRound(v / Ratio)); };
    return {side(Size.width()), side(Size.height())};
}

void ToBitmap(const QPixmap& Pixmap, vcl::TBitmap& Bitmap) {
    if (Pixmap.isNull()) {
        Bitmap.Assign(nullptr);
        return;
    }
    if (Pixmap.devicePixelRatio() == 1.0) {
        CopyPixels(Pixmap.toImage(), Bitmap);
        return;
    }
    ToBitmap(QList<QImage>{Pixmap.toImage()}, Bitmap);
}

void ToBitmap(const QList<QImage>& Densities, vcl::TBitmap& Bitmap) {
    QList<QImage> images;
    for (const QImage& image : Densities)
        if (!image.isNull() && image.devicePixelRatio() > 0) images.append(image);
    if (images.isEmpty()) {
        Bitmap.Assign(nullptr);
        return;
    }
    std::stable_sort(images.begin(), images.end(), [](const QImage& A, const QImage& B) {
        return A.devicePixelRatio() < B.devicePixelRatio();
    });
    const QImage& lowest = images.front();
    const QSize logical = LogicalSize(lowest.size(), lowest.devicePixelRatio());
    // The 1x picture: reduced by averaging, so that at whole ratios each
    // logical pixel is the mean of its own device pixels and no cap's colour
    // runs into the middle.
    if (lowest.size() == logical)
        CopyPixels(lowest, Bitmap);
    else
        CopyPixels(lowest.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                       .scaled(logical, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   Bitmap);
    qreal last = 1.0;
    for (const QImage& image : images) {
        const qreal ratio = image.devicePixelRatio();
        if (ratio <= last || image.width() < logical.width() || image.height() < logical.height())
            continue;
        if (Bitmap.DensityCount() >= vcl::TBitmap::kMaxDensities) break;
        last = ratio;
        vcl::TBitmap dense;
        CopyPixels(image, dense);
        Bitmap.AddDensity(ratio, dense);
    }
}

vcl::TColor ToTColor(const QColor& Color) {
    const QColor c = Color.toRgb();
    return static_cast<vcl::TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

QColor ToQColor(vcl::TColor Color) {
    return vcl::ToQColor(Color);
}

double ContrastRatio(QColor A, QColor B) {
    return Contrast(Luminance(A.rgb()), Luminance(B.rgb()));
}

double RelativeLuminance(QColor Color) {
    return Luminance(Color.rgb());
}

} // namespace kestro
