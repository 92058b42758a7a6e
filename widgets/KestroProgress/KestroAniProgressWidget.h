/// \file
/// KestroAniProgressWidget, the progress bar filled with scrolling patterns.
#pragma once

#include <KestroProgress/KestroBarWidget.h>

#include <QPixmap>

class KestroAniProgressWidgetPrivate;

/// \brief A QProgressBar filled with two tiled patterns under a translucent
/// frame.
///
/// The done pattern (#mainBitmap) fills up to the value's share of the range
/// and the back pattern (#backBitmap) the rest; both scroll one pixel per
/// step while #animated. The frame (#foreBitmap) lies on top, drawn in three
/// slices (caps of #margin columns, stretched middle). While busy
/// (minimum == maximum == 0) the done pattern scrolls over the whole bar.
/// Without pictures the bar draws a skin of its own in the palette's
/// colours. Everything that is not painting is QProgressBar's.
/// \snippet widgets_snippet.cpp ani
class KESTROPROGRESS_EXPORT KestroAniProgressWidget : public KestroBarWidget {
    Q_OBJECT
    /// \brief The done part's pattern, tiled from the bar's start up to the
    /// value.
    ///
    /// Default: a null pixmap. While none of the three pictures is set the
    /// bar draws the palette's skin; once one is, the missing ones are
    /// empty (nothing is drawn for them). The pattern is tiled one picture
    /// pixel to one logical pixel of the bar, and scrolls by one logical
    /// pixel a step. A pixmap with a QPixmap::devicePixelRatio d above 1 (so
    /// also #backBitmap and #foreBitmap) is a picture of its size divided by
    /// d: sizes and #margin count logical pixels; on a screen of scale above
    /// 1 the device pixels come from the picture's own (a 2x pattern scrolls
    /// by two device pixels a step at scale 2), at scale 1 from the picture
    /// reduced. The pixmaps are kept as given.
    Q_PROPERTY(QPixmap mainBitmap READ mainBitmap WRITE setMainBitmap RESET resetMainBitmap NOTIFY
                   mainBitmapChanged)
    /// \brief The pattern of the rest of the bar, after the value.
    ///
    /// Tiled and scrolled as #mainBitmap is. Default: a null pixmap.
    Q_PROPERTY(QPixmap backBitmap READ backBitmap WRITE setBackBitmap RESET resetBackBitmap NOTIFY
                   backBitmapChanged)
    /// \brief The frame laid over both patterns and the caption, drawn in
    /// three slices (#margin).
    ///
    /// Default: a null pixmap. The size hint is as thick as the frame and at
    /// least as long (without a frame, as the larger of the patterns).
    Q_PROPERTY(QPixmap foreBitmap READ foreBitmap WRITE setForeBitmap RESET resetForeBitmap NOTIFY
                   foreBitmapChanged)
    /// \brief The size of the rounded corners the widget is cut to (its
    /// QWidget::mask), in pixels.
    ///
    /// Default: 0, square corners and no mask. Negative values are stored as
    /// 0. The mask follows the widget's size.
    Q_PROPERTY(int roundValue READ roundValue WRITE setRoundValue RESET resetRoundValue NOTIFY
                   roundValueChanged)

public:
    /// A bar with no pictures (the palette's skin), the range 0 to 100 and
    /// the value -1 (nothing filled), as QProgressBar starts; the caption is
    /// centred.
    explicit KestroAniProgressWidget(QWidget* parent = nullptr);
    /// Destroys the bar; bars that paint from it draw their own pictures
    /// again.
    ~KestroAniProgressWidget() override;

    /// The done part's pattern (#mainBitmap); null when there is none.
    QPixmap mainBitmap() const;
    /// The rest's pattern (#backBitmap); null when there is none.
    QPixmap backBitmap() const;
    /// The frame on top (#foreBitmap); null when there is none.
    QPixmap foreBitmap() const;
    /// Corner size of the rounded outline (#roundValue); 0 keeps the
    /// corners square.
    int roundValue() const;

    /// Another bar whose pictures this one paints from; null when there is
    /// none.
    KestroAniProgressWidget* prototype() const;
    /// Paints from \a value's own pictures (null: the own pictures again) and
    /// takes over its #margin, #animInterval and #roundValue once, when
    /// linked; these stay when the link is cleared. Not owned; the link is
    /// cleared when that bar is deleted. A chain of links is not followed.
    void setPrototype(KestroAniProgressWidget* value);

public Q_SLOTS:
    /// Sets the done part's pattern (#mainBitmap); a null pixmap empties it.
    void setMainBitmap(const QPixmap& value);
    /// Empties #mainBitmap.
    void resetMainBitmap();
    /// Sets the rest's pattern (#backBitmap); a null pixmap empties it.
    void setBackBitmap(const QPixmap& value);
    /// Empties #backBitmap.
    void resetBackBitmap();
    /// Sets the frame (#foreBitmap); a null pixmap empties it.
    void setForeBitmap(const QPixmap& value);
    /// Empties #foreBitmap.
    void resetForeBitmap();
    /// Sets the corner size (#roundValue); negative values are stored as 0.
    void setRoundValue(int value);
    /// Puts #roundValue back to 0: square corners.
    void resetRoundValue();

Q_SIGNALS:
    /// #mainBitmap changed.
    void mainBitmapChanged();
    /// #backBitmap changed.
    void backBitmapChanged();
    /// #foreBitmap changed.
    void foreBitmapChanged();
    /// #roundValue changed to \a value (also when a prototype brings its
    /// own).
    void roundValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class KestroAniProgressWidgetPrivate;
    KestroAniProgressWidgetPrivate* d() const;
};
