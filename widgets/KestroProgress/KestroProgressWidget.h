// KestroProgressWidget: a progress bar skinned from one picture holding two
// stacked images, the track above and the fill below, each drawn in three
// slices (end caps of `margin` columns, stretched middle). The position is in
// pixels: position == width() is a full bar. The caption uses the widget's
// font.
#pragma once

#include <KestroProgress/KestroProgressGlobal.h>

#include <QColor>
#include <QPixmap>
#include <QWidget>

#include <memory>

class KestroProgressWidgetPrivate;

class KESTROPROGRESS_EXPORT KestroProgressWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap images READ images WRITE setImages RESET resetImages)
    Q_PROPERTY(bool showText READ showText WRITE setShowText RESET resetShowText)
    Q_PROPERTY(bool animated READ animated WRITE setAnimated RESET resetAnimated)
    Q_PROPERTY(bool textShadow READ textShadow WRITE setTextShadow RESET resetTextShadow)
    Q_PROPERTY(int position READ position WRITE setPosition RESET resetPosition)
    Q_PROPERTY(int margin READ margin WRITE setMargin RESET resetMargin)
    Q_PROPERTY(int textXOffset READ textXOffset WRITE setTextXOffset RESET resetTextXOffset)
    Q_PROPERTY(int animInterval READ animInterval WRITE setAnimInterval RESET resetAnimInterval)
    Q_PROPERTY(ProgressStyle style READ style WRITE setStyle RESET resetStyle)
    Q_PROPERTY(TextAlignment textAlignment READ textAlignment WRITE setTextAlignment RESET
                   resetTextAlignment)
    Q_PROPERTY(QColor textShadowColor READ textShadowColor WRITE setTextShadowColor RESET
                   resetTextShadowColor)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor)
    Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor RESET resetParentColor)

public:
    enum ProgressStyle { psBitToBit = 0, psStretch = 1 };
    Q_ENUM(ProgressStyle)
    enum TextAlignment { ptaLeft = 0, ptaRight = 1, ptaCenter = 2, ptaPosition = 3 };
    Q_ENUM(TextAlignment)

    explicit KestroProgressWidget(QWidget* parent = nullptr);
    ~KestroProgressWidget() override;

    // The two stacked images; a null pixmap empties them.
    QPixmap images() const;
    void setImages(const QPixmap& value);
    void resetImages();
    bool showText() const;
    void setShowText(bool value);
    void resetShowText();
    bool animated() const;
    void setAnimated(bool value);
    void resetAnimated();
    // Reads back false where the system draws no shadowed text.
    bool textShadow() const;
    void setTextShadow(bool value);
    void resetTextShadow();
    int position() const;
    void setPosition(int value);
    void resetPosition();
    int margin() const;
    void setMargin(int value);
    void resetMargin();
    int textXOffset() const;
    void setTextXOffset(int value);
    void resetTextXOffset();
    // Milliseconds between pulse steps; values below 1 are stored as 1.
    int animInterval() const;
    void setAnimInterval(int value);
    void resetAnimInterval();
    ProgressStyle style() const;
    void setStyle(ProgressStyle value);
    void resetStyle();
    TextAlignment textAlignment() const;
    void setTextAlignment(TextAlignment value);
    void resetTextAlignment();
    QColor textShadowColor() const;
    void setTextShadowColor(const QColor& value);
    void resetTextShadowColor();
    // The background; setting it turns parentColor off.
    QColor color() const;
    void setColor(const QColor& value);
    void resetColor();
    // True: the background follows the parent widget's window colour.
    bool parentColor() const;
    void setParentColor(bool value);
    void resetParentColor();

    // Another bar whose images this one paints from; not owned, and cleared
    // when that bar is deleted.
    KestroProgressWidget* prototype() const;
    void setPrototype(KestroProgressWidget* value);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class KestroProgressWidgetPrivate;
    std::unique_ptr<KestroProgressWidgetPrivate> d;
};
