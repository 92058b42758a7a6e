// KestroBarWidget: what both skinned progress bars share. It is a
// QProgressBar: range, value, reset, format, text(), textVisible, alignment,
// orientation, invertedAppearance, textDirection, the busy state
// (minimum == maximum == 0), valueChanged and the screen reader's view are
// Qt's own. The bar only paints differently: the caption is text(), drawn
// where alignment (or, with textFollowsFill, the filled part) puts it, with
// the bar's inset and shadow.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QColor>
#include <QProgressBar>

#include <memory>

class KestroBarWidgetPrivate;

class KESTROPROGRESS_EXPORT KestroBarWidget : public QProgressBar {
    Q_OBJECT
    Q_PROPERTY(
        bool animated READ animated WRITE setAnimated RESET resetAnimated NOTIFY animatedChanged)
    Q_PROPERTY(bool textShadow READ textShadow WRITE setTextShadow RESET resetTextShadow NOTIFY
                   textShadowChanged)
    Q_PROPERTY(QColor textShadowColor READ textShadowColor WRITE setTextShadowColor RESET
                   resetTextShadowColor NOTIFY textShadowColorChanged)
    Q_PROPERTY(bool textFollowsFill READ textFollowsFill WRITE setTextFollowsFill RESET
                   resetTextFollowsFill NOTIFY textFollowsFillChanged)
    Q_PROPERTY(int textXOffset READ textXOffset WRITE setTextXOffset RESET resetTextXOffset NOTIFY
                   textXOffsetChanged)
    Q_PROPERTY(int margin READ margin WRITE setMargin RESET resetMargin NOTIFY marginChanged)
    Q_PROPERTY(int animInterval READ animInterval WRITE setAnimInterval RESET resetAnimInterval
                   NOTIFY animIntervalChanged)

public:
    ~KestroBarWidget() override;

    // Steps the pulse or the stripes every animInterval milliseconds while
    // the bar is shown. A busy bar steps whether or not this is set.
    bool animated() const;
    // Reads back what the system gives: false where it draws no shadowed
    // text.
    bool textShadow() const;
    QColor textShadowColor() const;
    // True: the caption is centred over the filled part, and alignment's
    // horizontal part is not used.
    bool textFollowsFill() const;
    // The caption's inset from the bar's ends, in pixels; 0 (the default)
    // keeps the caption just clear of the caps and the frame.
    int textXOffset() const;
    // Columns at each end of the pictures that are drawn unstretched.
    // Negative values are stored as 0; the bar draws with at most half the
    // width of the picture cut into caps (the images, or the frame), and the
    // skin drawn without pictures keeps its own caps.
    int margin() const;
    // Milliseconds between steps; values below 1 are stored as 1.
    int animInterval() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

public Q_SLOTS:
    void setAnimated(bool value);
    void resetAnimated();
    void setTextShadow(bool value);
    void resetTextShadow();
    void setTextShadowColor(const QColor& value);
    void resetTextShadowColor();
    void setTextFollowsFill(bool value);
    void resetTextFollowsFill();
    void setTextXOffset(int value);
    void resetTextXOffset();
    void setMargin(int value);
    void resetMargin();
    void setAnimInterval(int value);
    void resetAnimInterval();

Q_SIGNALS:
    void animatedChanged(bool value);
    void textShadowChanged(bool value);
    void textShadowColorChanged(const QColor& value);
    void textFollowsFillChanged(bool value);
    void textXOffsetChanged(int value);
    void marginChanged(int value);
    void animIntervalChanged(int value);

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
