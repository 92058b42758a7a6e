// KestroAniProgressWidget: a progress bar filled with two tiled patterns, the
// main one up to the position and the back one after it, scrolling one pixel
// per step while animated, under a translucent frame drawn in three slices.
// The position is in pixels: position == width() is a full bar. The caption
// uses the widget's font.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

class KestroAniProgressWidgetPrivate;

class KESTROPROGRESS_EXPORT KestroAniProgressWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap mainBitmap READ mainBitmap WRITE setMainBitmap RESET resetMainBitmap)
    Q_PROPERTY(QPixmap backBitmap READ backBitmap WRITE setBackBitmap RESET resetBackBitmap)
    Q_PROPERTY(QPixmap foreBitmap READ foreBitmap WRITE setForeBitmap RESET resetForeBitmap)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated RESET resetAnimated)
    Q_PROPERTY(bool showText READ showText WRITE setShowText RESET resetShowText)
    Q_PROPERTY(bool textShadow READ textShadow WRITE setTextShadow RESET resetTextShadow)
    Q_PROPERTY(int position READ position WRITE setPosition RESET resetPosition)
    Q_PROPERTY(int animInterval READ animInterval WRITE setAnimInterval RESET resetAnimInterval)
    Q_PROPERTY(int margin READ margin WRITE setMargin RESET resetMargin)
    Q_PROPERTY(int roundValue READ roundValue WRITE setRoundValue RESET resetRoundValue)
    Q_PROPERTY(int textXOffset READ textXOffset WRITE setTextXOffset RESET resetTextXOffset)
    Q_PROPERTY(TextAlignment textAlignment READ textAlignment WRITE setTextAlignment RESET
                   resetTextAlignment)
    Q_PROPERTY(QColor textShadowColor READ textShadowColor WRITE setTextShadowColor RESET
                   resetTextShadowColor)

public:
    enum TextAlignment { ptaLeft = 0, ptaRight = 1, ptaCenter = 2, ptaPosition = 3 };
    Q_ENUM(TextAlignment)

    explicit KestroAniProgressWidget(QWidget* parent = nullptr);
    ~KestroAniProgressWidget() override;

    // The done part's pattern, the rest's pattern and the frame on top; a
    // null pixmap empties one.
    QPixmap mainBitmap() const;
    void setMainBitmap(const QPixmap& value);
    void resetMainBitmap();
    QPixmap backBitmap() const;
    void setBackBitmap(const QPixmap& value);
    void resetBackBitmap();
    QPixmap foreBitmap() const;
    void setForeBitmap(const QPixmap& value);
    void resetForeBitmap();
    bool animated() const;
    void setAnimated(bool value);
    void resetAnimated();
    bool showText() const;
    void setShowText(bool value);
    void resetShowText();
    // Reads back false where the system draws no shadowed text.
    bool textShadow() const;
    void setTextShadow(bool value);
    void resetTextShadow();
    int position() const;
    void setPosition(int value);
    void resetPosition();
    // Milliseconds between steps; values below 1 are stored as 1.
    int animInterval() const;
    void setAnimInterval(int value);
    void resetAnimInterval();
    int margin() const;
    void setMargin(int value);
    void resetMargin();
    // Corner size of the rounded outline; 0 keeps the last outline applied.
    int roundValue() const;
    void setRoundValue(int value);
    void resetRoundValue();
    int textXOffset() const;
    void setTextXOffset(int value);
    void resetTextXOffset();
    TextAlignment textAlignment() const;
    void setTextAlignment(TextAlignment value);
    void resetTextAlignment();
    QColor textShadowColor() const;
    void setTextShadowColor(const QColor& value);
    void resetTextShadowColor();

    // Another bar whose pictures this one paints from, taking over its
    // margin, interval and corner size; not owned, and cleared when that bar
    // is deleted.
    KestroAniProgressWidget* prototype() const;
    void setPrototype(KestroAniProgressWidget* value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class KestroAniProgressWidgetPrivate;
    std::unique_ptr<KestroAniProgressWidgetPrivate> d;
};
