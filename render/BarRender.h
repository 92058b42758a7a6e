// The one place where the faces meet the components: a bar of given settings
// painted at a given size, range, value and device scale, mirrored or turned
// as asked, into an image (opaque, or composing over what lies beneath) or
// a QPainter rectangle. The widgets, the item-view delegate and the Qt Quick
// texture all draw through it, so the same settings give the same pixels
// everywhere.
#pragma once

#include "platform/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;
class TKestroBar;

// Inside the library, for the faces built on it (the Qt Quick plugin, the
// item-view delegate): exported under the library's private version node.
namespace kestro {

// What the face decides for one picture.
struct BarView {
    QSize Size;        // logical size of the target rectangle
    qreal Scale = 1.0; // device pixels per logical pixel
    // Qt's range rules: the fill is (Value - Minimum) / (Maximum - Minimum) of
    // the length, nothing below Minimum; Minimum == Maximum == 0 is busy (a
    // full fill and no caption).
    int Minimum = 0, Maximum = 100, Value = 0;
    Qt::Orientation Orientation = Qt::Horizontal;
    // The fill grows from the right (horizontal) or from the top (vertical).
    bool Mirrored = false;
    // Vertical only: the caption reads upwards (turned counter-clockwise)
    // instead of downwards.
    bool TextBottomToTop = false;
    QString Text; // the caption as shown; empty: none
    bool Enabled = true;
    // The caption's font; the palette gives the caption's colour (WindowText,
    // or black or white where that would not stand out from the bar), the
    // background of a bar that takes its parent's colour (Window), and the
    // disabled look.
    QFont Font;
    QPalette Palette;
    // An opaque picture (RGB32), as a widget or a cell shows it; false: a
    // premultiplied one that composes over what lies beneath, clear where
    // the bar shows only its own background (its colour, and the bands
    // round pictures thinner than the bar), with the pictures' own alpha.
    bool Opaque = true;
};

// The fill's length in logical pixels for a bar Length long: the value's share
// of the range, in 64 bits, so that any int range is exact.
Q_DECL_EXPORT int FillLength(const BarView& View, int Length);
Q_DECL_EXPORT bool IsBusy(const BarView& View);

// The thickness of the pictures Bar draws from (its own or its prototype's),
// lying flat: half the stacked images, or the animated bar's frame (without
// one, its taller pattern); 0 without pictures. A bar thicker than this
// draws them at this thickness, centred across, with the caption centred on
// them.
Q_DECL_EXPORT int PictureThickness(const TKestroBar& Bar);

// The margin Bar is drawn with: the one set, 0 for a negative one, and at
// most half the width of the picture cut into caps (the images, or the
// animated bar's frame), so that any setting draws the pictures whole.
Q_DECL_EXPORT int SoundMargin(const TKestroBar& Bar);
// The caption's inset from the bar's ends while its textXOffset is 0: clear
// of the caps (of the frame, for the animated bar) by a small gap.
Q_DECL_EXPORT int DefaultTextInset(const TKestroBar& Bar);

// Paints Bar (with its own settings and animation phase) as View says, into
// an image of Size * Scale device pixels whose devicePixelRatio is Scale:
// opaque (RGB32), or as View.Opaque says premultiplied, unless its pictures
// cover every pixel (then it is the opaque picture). A null image for an
// empty size.
Q_DECL_EXPORT QImage RenderBar(TKestroBar& Bar, const BarView& View);
// The same picture drawn into a QPainter rectangle.
Q_DECL_EXPORT void PaintBar(QPainter& Painter, const QRectF& Target, TKestroBar& Bar,
                            const BarView& View);

// Sets Bar's textShadow under the library's own manifest, which asks for the
// common controls that draw shadowed text: the shadow is there in any program
// linking the library, whatever the program's manifest asks.
Q_DECL_EXPORT void SetBarShadow(TKestroBar& Bar, bool Value);

// A picture in the form the bars draw from: 32 bits, alpha premultiplied. A
// null pixmap empties the bitmap. A pixmap whose devicePixelRatio is d is a
// picture of its logical size (its size / d): the bitmap is that size, the
// picture reduced, with the pixmap itself as its denser picture, which a
// bar drawn at a scale above 1 reads.
Q_DECL_EXPORT void ToBitmap(const QPixmap& Pixmap, vcl::TBitmap& Bitmap);
// One picture at several densities, each image's devicePixelRatio saying
// which (null images are passed over; of two with one ratio the first
// counts). The lowest gives the logical size and the bitmap's own pixels,
// reduced (or enlarged) to that size unless it is 1x; each image above 1x
// becomes a denser picture, unless it is smaller than the logical size. No
// image empties the bitmap.
Q_DECL_EXPORT void ToBitmap(const QList<QImage>& Densities, vcl::TBitmap& Bitmap);
// The logical size of a picture of Size device pixels at Ratio device pixels
// per logical pixel: rounded to the nearest, at least 1 on a side that has
// pixels; Size itself for a ratio that is not above 0.
Q_DECL_EXPORT QSize LogicalSize(QSize Size, qreal Ratio);
Q_DECL_EXPORT vcl::TColor ToTColor(const QColor& Color);
Q_DECL_EXPORT QColor ToQColor(vcl::TColor Color);

// The WCAG contrast ratio of two colours (1 .. 21).
Q_DECL_EXPORT double ContrastRatio(QColor A, QColor B);
// WCAG's relative luminance of a colour (0 .. 1).
Q_DECL_EXPORT double RelativeLuminance(QColor Color);

} // namespace kestro
