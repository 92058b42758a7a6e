/// \file
/// KestroBarWidget, the base of both skinned progress bars.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QColor>
#include <QProgressBar>
#include <QString>
#include <QStringList>

#include <memory>

class KestroBarWidgetPrivate;

/// \brief What both skinned progress bars share: a QProgressBar that paints
/// itself.
///
/// It is a QProgressBar: range, value, reset(), format, text(), textVisible,
/// alignment, orientation, invertedAppearance, textDirection, the busy state
/// (minimum == maximum == 0), valueChanged() and the screen reader's view are
/// Qt's own. The bar only paints differently: the caption is text(), drawn
/// where alignment (or, with #textFollowsFill, the filled part) puts it, with
/// the bar's inset (#textXOffset) and shadow (#textShadow). Every property
/// here has a reset and a NOTIFY signal, sent only when the value read back
/// changes.
///
/// The class is not made on its own: make a KestroProgressWidget or a
/// KestroAniProgressWidget, and use a pointer to this class (or to
/// QProgressBar) where either will do.
/// \snippet widgets_snippet.cpp swap
class KESTROPROGRESS_EXPORT KestroBarWidget : public QProgressBar {
    Q_OBJECT
    /// \brief Whether the bar animates: KestroProgressWidget's fill pulses,
    /// KestroAniProgressWidget's patterns scroll.
    ///
    /// A step is taken every #animInterval milliseconds, and only while the
    /// bar is shown in a window that is neither minimised nor hidden; a busy
    /// bar (minimum == maximum == 0) steps whether or not this is set.
    /// Default: false. Stopping shows KestroProgressWidget's fill at full
    /// strength at once; KestroAniProgressWidget keeps its patterns where
    /// they are.
    Q_PROPERTY(
        bool animated READ animated WRITE setAnimated RESET resetAnimated NOTIFY animatedChanged)
    /// \brief Whether the caption is drawn with a drop shadow in
    /// #textShadowColor.
    ///
    /// Default: false. The library brings what the shadow needs, so it is
    /// drawn in any program; the value reads back false on a system that
    /// draws no shadowed text.
    Q_PROPERTY(bool textShadow READ textShadow WRITE setTextShadow RESET resetTextShadow NOTIFY
                   textShadowChanged)
    /// \brief The colour of the caption's shadow.
    ///
    /// Default: white (\#ffffff). The shadow is drawn opaque: the alpha of a
    /// colour given here is not used, and the value reads back with alpha
    /// 255. An invalid QColor is stored as black.
    Q_PROPERTY(QColor textShadowColor READ textShadowColor WRITE setTextShadowColor RESET
                   resetTextShadowColor NOTIFY textShadowColorChanged)
    /// \brief Whether the caption is centred over the filled part instead of
    /// where alignment puts it.
    ///
    /// Default: false (the caption goes where QProgressBar::alignment says,
    /// seen in the layout's direction; the bars set it to Qt::AlignCenter).
    /// True: the caption is centred over the filled part, never narrower than
    /// the text, and alignment's horizontal part is not used.
    Q_PROPERTY(bool textFollowsFill READ textFollowsFill WRITE setTextFollowsFill RESET
                   resetTextFollowsFill NOTIFY textFollowsFillChanged)
    /// \brief The caption's inset from the bar's ends, in pixels.
    ///
    /// Default: 0, which keeps a left- or right-aligned caption just clear of
    /// the caps (of the frame, for KestroAniProgressWidget). Any other value
    /// is stored and used as it is: a positive inset moves the caption in
    /// from its end (a centred one stays centred between the insets); a
    /// negative one moves it out past the end, where it is cut off.
    Q_PROPERTY(int textXOffset READ textXOffset WRITE setTextXOffset RESET resetTextXOffset NOTIFY
                   textXOffsetChanged)
    /// \brief Columns at each end of the pictures that are drawn unstretched
    /// (the caps); the middle between them is stretched to the bar's length.
    ///
    /// Default: 0, the whole picture is stretched. Range: 0 up to half the
    /// width of the picture cut into caps (the images, or the animated bar's
    /// frame). A negative value is stored as 0; a larger one is stored as
    /// given (pictures may come later) and the bar draws with half that
    /// width, so the pictures are always drawn whole. The skin drawn without
    /// pictures keeps its own caps of 3 pixels whatever is set. The minimum
    /// size hint leaves room for both caps. Columns are logical pixels, also
    /// for pictures of a higher density (a devicePixelRatio above 1).
    Q_PROPERTY(int margin READ margin WRITE setMargin RESET resetMargin NOTIFY marginChanged)
    /// \brief Milliseconds between animation steps.
    ///
    /// Default: 100 for KestroProgressWidget, 10 for KestroAniProgressWidget
    /// (resetAnimInterval() goes back to the bar's own). Values below 1 are
    /// stored as 1. Bars of one window with the same interval step together,
    /// in one repaint of the window.
    Q_PROPERTY(int animInterval READ animInterval WRITE setAnimInterval RESET resetAnimInterval
                   NOTIFY animIntervalChanged)
    /// \brief The built-in skin the bar wears, by name; empty for none.
    ///
    /// Default: empty, the palette's skin (or the pictures given). The names
    /// are skinNames(): "capsule", "slim", "flat-light", "flat-dark" and
    /// "high-contrast". Each name works on both bars: KestroProgressWidget
    /// wears the skin's two stacked images, KestroAniProgressWidget its
    /// striped variant (done pattern, rest pattern and frame); "capsule" and
    /// "slim" share the demo window's striped bar there. Setting a skin sets
    /// the pictures, #margin and, on KestroProgressWidget, fillStyle, and
    /// empties the pictures set before; #margin and fillStyle may be set
    /// again afterwards and keep the skin. An unknown name is refused with a
    /// warning that names it and the known names: the property keeps what
    /// it had. Setting the pictures yourself (images, or mainBitmap,
    /// backBitmap, foreBitmap) takes the skin off: the property becomes
    /// empty. Taking the skin off (an empty name, resetSkin()) empties its
    /// pictures and leaves #margin and fillStyle as they are.
    /// The pictures come at 1x and 2x; they are the library's own, under
    /// its MIT licence.
    Q_PROPERTY(
        QString skin READ skin WRITE setSkin RESET resetSkin NOTIFY skinChanged DESIGNABLE false)
    /// \brief #skin as an enumeration, for Qt Designer's property editor
    /// (which offers its values to pick from) and the forms it writes.
    ///
    /// Always the same skin as #skin: #NoSkin for an empty one, #Capsule for
    /// "capsule", and so on in the order of skinNames(). Default: #NoSkin.
    /// A value that is not one of the enumeration's is refused: the property
    /// keeps what it had.
    Q_PROPERTY(BuiltInSkin builtInSkin READ builtInSkin WRITE setBuiltInSkin RESET resetBuiltInSkin
                   NOTIFY builtInSkinChanged)

public:
    /** \var NoSkin
        No built-in skin (#skin is empty). */
    /** \var Capsule
        "capsule": the demo window's glossy capsule, revealed up to the
        value. */
    /** \var Slim
        "slim": the demo window's slim glossy bar, its fill squeezed into the
        filled part. */
    /** \var FlatLight
        "flat-light": a flat bar for light desktops. */
    /** \var FlatDark
        "flat-dark": a flat bar for dark desktops. */
    /** \var HighContrast
        "high-contrast": a white bar with a deep blue fill and a heavy
        outline. */
    /// The built-in skins (#builtInSkin), in the order of skinNames().
    /// Any int converts to it (a setter refuses other values), hence the
    /// fixed type.
    enum BuiltInSkin : int { NoSkin = 0, Capsule, Slim, FlatLight, FlatDark, HighContrast };
    Q_ENUM(BuiltInSkin)

    /// Destroys the bar; bars that paint from it (prototype) draw their own
    /// pictures again.
    ~KestroBarWidget() override;

    /// Whether the bar animates (#animated).
    bool animated() const;
    /// Whether the caption has a shadow (#textShadow); false where the
    /// system draws no shadowed text.
    bool textShadow() const;
    /// The shadow's colour (#textShadowColor).
    QColor textShadowColor() const;
    /// Whether the caption is centred over the filled part
    /// (#textFollowsFill).
    bool textFollowsFill() const;
    /// The caption's inset from the bar's ends, in pixels (#textXOffset); 0,
    /// the default, keeps the caption just clear of the caps and the frame.
    int textXOffset() const;
    /// Columns at each end of the pictures drawn unstretched (#margin).
    int margin() const;
    /// Milliseconds between steps (#animInterval); values below 1 are
    /// stored as 1.
    int animInterval() const;
    /// The built-in skin's name (#skin); empty when the bar wears none.
    QString skin() const;
    /// The built-in skin (#builtInSkin); #NoSkin when the bar wears none.
    BuiltInSkin builtInSkin() const;
    /// The names of the built-in skins, as #skin takes them, in the order
    /// of the BuiltInSkin enumeration.
    static QStringList skinNames();

    /// QProgressBar's size hint, at least as long as the pictures and as
    /// thick as they are and as the caption's line (the pictures are not
    /// stretched across: a thicker bar draws them centred); without pictures,
    /// QProgressBar's. Length and thickness swap for a vertical bar.
    QSize sizeHint() const override;
    /// QProgressBar's minimum size hint, long enough for both caps and as
    /// thick as the pictures and the caption's line.
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    /// Starts or stops the animation (#animated).
    void setAnimated(bool value);
    /// Stops the animation: #animated back to false.
    void resetAnimated();
    /// Turns the caption's shadow on or off (#textShadow).
    void setTextShadow(bool value);
    /// Turns the caption's shadow off: #textShadow back to false.
    void resetTextShadow();
    /// Sets the shadow's colour (#textShadowColor); its alpha is not used.
    void setTextShadowColor(const QColor& value);
    /// Puts #textShadowColor back to white.
    void resetTextShadowColor();
    /// Centres the caption over the filled part, or not (#textFollowsFill).
    void setTextFollowsFill(bool value);
    /// Puts #textFollowsFill back to false.
    void resetTextFollowsFill();
    /// Sets the caption's inset in pixels (#textXOffset).
    void setTextXOffset(int value);
    /// Puts #textXOffset back to 0.
    void resetTextXOffset();
    /// Sets the caps' width in columns (#margin).
    void setMargin(int value);
    /// Puts #margin back to 0.
    void resetMargin();
    /// Sets the milliseconds between steps (#animInterval); values below 1
    /// are stored as 1.
    void setAnimInterval(int value);
    /// Puts #animInterval back to the bar's default (100 or 10).
    void resetAnimInterval();
    /// Puts on the built-in skin of that name, or takes the skin off for an
    /// empty one (#skin); an unknown name is refused with a warning.
    void setSkin(const QString& value);
    /// Takes the skin off: #skin back to empty.
    void resetSkin();
    /// Puts on a built-in skin (#builtInSkin); other values than the
    /// enumeration's are refused.
    void setBuiltInSkin(KestroBarWidget::BuiltInSkin value);
    /// Takes the skin off: #builtInSkin back to #NoSkin.
    void resetBuiltInSkin();

Q_SIGNALS:
    /// #animated changed to \a value.
    void animatedChanged(bool value);
    /// #textShadow changed to \a value.
    void textShadowChanged(bool value);
    /// #textShadowColor changed to \a value.
    void textShadowColorChanged(const QColor& value);
    /// #textFollowsFill changed to \a value.
    void textFollowsFillChanged(bool value);
    /// #textXOffset changed to \a value.
    void textXOffsetChanged(int value);
    /// #margin changed to \a value (also when a prototype brings its own).
    void marginChanged(int value);
    /// #animInterval changed to \a value (also when a prototype brings its
    /// own).
    void animIntervalChanged(int value);
    /// #skin changed to \a value (also when pictures set take it off).
    void skinChanged(const QString& value);
    /// #builtInSkin changed to \a value, with #skin.
    void builtInSkinChanged(KestroBarWidget::BuiltInSkin value);

protected:
    KestroBarWidget(std::unique_ptr<KestroBarWidgetPrivate> d, QWidget* parent);

    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    std::unique_ptr<KestroBarWidgetPrivate> d_base;

private:
    friend class KestroBarWidgetPrivate;
};
