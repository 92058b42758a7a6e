// KestroProgressWidget: a QProgressBar skinned from one picture holding two
// stacked images, the track above and the fill below, each drawn in three
// slices (end caps of `margin` columns, stretched middle). The fill is the
// value's share of the range; while animated (and while busy) it pulses.
// Without a picture the bar draws a skin of its own in the palette's colours.
#pragma once

#include <KestroProgress/KestroBarWidget.h>

#include <QColor>
#include <QPixmap>

class KestroProgressWidgetPrivate;

class KESTROPROGRESS_EXPORT KestroProgressWidget : public KestroBarWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap images READ images WRITE setImages RESET resetImages NOTIFY imagesChanged)
    Q_PROPERTY(FillStyle fillStyle READ fillStyle WRITE setFillStyle RESET resetFillStyle NOTIFY
                   fillStyleChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor RESET resetColor NOTIFY colorChanged)
    Q_PROPERTY(bool parentColor READ parentColor WRITE setParentColor RESET resetParentColor NOTIFY
                   parentColorChanged)

public:
    // How the fill's picture meets the value: psBitToBit uncovers it in place
    // (caps at their final places), psStretch squeezes all of it into the
    // filled part. Any int converts to it (a setter ignores values other
    // than these two), hence the fixed type.
    enum FillStyle : int { psBitToBit = 0, psStretch = 1 };
    Q_ENUM(FillStyle)

    explicit KestroProgressWidget(QWidget* parent = nullptr);
    ~KestroProgressWidget() override;

    // The two stacked images; a null pixmap empties them.
    QPixmap images() const;
    FillStyle fillStyle() const;
    // The background around the pictures; setting it turns parentColor off.
    QColor color() const;
    // True: the background is the palette's window colour.
    bool parentColor() const;

    // Another bar whose images this one paints from; not owned, and cleared
    // when that bar is deleted.
    KestroProgressWidget* prototype() const;
    void setPrototype(KestroProgressWidget* value);

public Q_SLOTS:
    void setImages(const QPixmap& value);
    void resetImages();
    // Signals and slots name the enumeration with its class, so that their
    // signatures are the ones other languages' bindings look up.
    void setFillStyle(KestroProgressWidget::FillStyle value);
    void resetFillStyle();
    void setColor(const QColor& value);
    void resetColor();
    void setParentColor(bool value);
    void resetParentColor();

Q_SIGNALS:
    void imagesChanged();
    void fillStyleChanged(KestroProgressWidget::FillStyle value);
    void colorChanged(const QColor& value);
    void parentColorChanged(bool value);

protected:
    void changeEvent(QEvent* event) override;

private:
    KestroProgressWidgetPrivate* d() const;
};
