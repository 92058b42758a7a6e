/// \file
/// KestroProgressWidget, the progress bar skinned from one picture.
#pragma once

#include <KestroProgress/KestroBarWidget.h>

#include <QColor>
#include <QPixmap>

class KestroProgressWidgetPrivate;

/// \brief A QProgressBar skinned from one picture holding two stacked images,
/// the track above and the fill below.
///
/// Each image is drawn in three slices: end caps of #margin columns drawn
/// 1:1 and a stretched middle. The fill is the value's share of the range;
/// while #animated (and while busy) it pulses. Without a picture the bar
/// draws a skin of its own in the palette's colours (QPalette::Base,
/// QPalette::Highlight, QPalette::Mid). Everything that is not painting
/// (range, value, format, text(), signals, accessibility) is QProgressBar's.
/// \snippet widgets_snippet.cpp progress
class KESTROPROGRESS_EXPORT KestroProgressWidget : public KestroBarWidget {
    Q_OBJECT
    /// \brief The picture: two stacked images of the same size, the track
    /// above and the fill below.
    ///
    /// Default: a null pixmap, which draws the palette's skin. The picture is
    /// kept as given (images() returns it, its devicePixelRatio too); the
    /// images are each half of its height (an odd last row is not used), one
    /// picture pixel to one logical pixel of the bar, drawn at the screen's
    /// scale. The bar is as thick as one image in its size hint, and the
    /// images are not stretched across.
    ///
    /// A pixmap with a QPixmap::devicePixelRatio d above 1 is a picture of
    /// its logical size, its size divided by d: the size hint, #margin and
    /// the three slices count logical pixels. On a screen of scale above 1
    /// the bar's device pixels come from the picture's own; at scale 1 it is
    /// drawn reduced to its logical size, its caps still #margin columns.
    Q_PROPERTY(QPixmap images READ images WRITE setImages RESET resetImages NOTIFY imagesChanged)
    /// \brief How the fill's picture meets the value.
    ///
    /// Default: #psBitToBit. A value that is not one of the two FillStyle
    /// values is refused: the property keeps what it had.
    Q_PROPERTY(FillStyle fillStyle READ fillStyle WRITE setFillStyle RESET resetFillStyle NOTIFY
                   fillStyleChanged)
    /// \brief The background around and under the pictures (where they are
    /// transparent).
    ///
    /// Default: the palette's QPalette::Window colour, followed while
    /// #parentColor is true. Setting a colour turns #parentColor off; it is
    /// drawn opaque (the alpha is not used); resetColor() turns
    /// #parentColor back on.
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    /// \brief Whether #color is the palette's QPalette::Window colour.
    ///
    /// Default: true. Turning it off keeps the colour the bar had, now as its
    /// own.
    Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor RESET resetParentColor NOTIFY
                   parentColorChanged)

public:
    /** \var psBitToBit
        The fill's picture is uncovered in place, up to the value: its caps
        stand at their final places at the bar's ends. */
    /** \var psStretch
        All of the fill's picture, caps and middle, is squeezed into the
        filled part (caps shrink once the fill is narrower than both). */
    /// How the fill's picture meets the value (#fillStyle), with the
    /// component's names and numbers.
    /// Any int converts to it (a setter ignores other values), hence the
    /// fixed type.
    enum FillStyle : int { psBitToBit = 0, psStretch = 1 };
    Q_ENUM(FillStyle)

    /// A bar with no picture (the palette's skin), the range 0 to 100 and
    /// the value -1 (nothing filled), as QProgressBar starts; the caption is
    /// centred.
    explicit KestroProgressWidget(QWidget* parent = nullptr);
    /// Destroys the bar; bars that paint from it draw their own images again.
    ~KestroProgressWidget() override;

    /// The two stacked images (#images); null when there are none.
    QPixmap images() const;
    /// How the fill meets the value (#fillStyle).
    FillStyle fillStyle() const;
    /// The background around the pictures (#color).
    QColor color() const;
    /// Whether the background is the palette's window colour (#parentColor).
    bool parentColor() const;

    /// Another bar whose images this one paints from; null when there is none.
    KestroProgressWidget* prototype() const;
    /// Paints from \a value's images (null: the own images again) and takes
    /// over its #margin once, when linked. Not owned; the link is cleared
    /// when that bar is deleted. Many bars with one look share one picture
    /// this way.
    void setPrototype(KestroProgressWidget* value);

public Q_SLOTS:
    /// Sets the picture (#images); a null pixmap empties it and the skin is
    /// drawn.
    void setImages(const QPixmap& value);
    /// Empties #images: the palette's skin is drawn.
    void resetImages();
    // Signals and slots name the enumeration with its class, so that their
    // signatures are the ones other languages' bindings look up.
    /// Sets how the fill meets the value (#fillStyle); other values than
    /// the two are refused.
    void setFillStyle(KestroProgressWidget::FillStyle value);
    /// Puts #fillStyle back to #psBitToBit.
    void resetFillStyle();
    /// Sets the background (#color) and turns #parentColor off.
    void setColor(const QColor& value);
    /// Turns #parentColor back on: the background is the palette's again.
    void resetColor();
    /// Follows the palette's window colour, or keeps the present colour as
    /// the bar's own (#parentColor).
    void setParentColor(bool value);
    /// Puts #parentColor back to true.
    void resetParentColor();

Q_SIGNALS:
    /// #images changed.
    void imagesChanged();
    /// #fillStyle changed to \a value.
    void fillStyleChanged(KestroProgressWidget::FillStyle value);
    /// #color changed to \a value (also when the palette changes while
    /// #parentColor is on).
    void colorChanged(const QColor& value);
    /// #parentColor changed to \a value.
    void parentColorChanged(bool value);

protected:
    void changeEvent(QEvent* event) override;

private:
    friend class KestroProgressWidgetPrivate;
    KestroProgressWidgetPrivate* d() const;
};
