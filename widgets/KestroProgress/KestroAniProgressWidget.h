// KestroAniProgressWidget: a QProgressBar filled with two tiled patterns, the
// done one up to the value's share of the range and the back one after it,
// scrolling one pixel per step while animated, under a translucent frame drawn
// in three slices. While busy the done pattern scrolls over the whole bar.
// Without pictures the bar draws a skin of its own in the palette's colours.
#pragma once

#include <KestroProgress/KestroBarWidget.h>

#include <QPixmap>

class KestroAniProgressWidgetPrivate;

class KESTROPROGRESS_EXPORT KestroAniProgressWidget : public KestroBarWidget {
    Q_OBJECT
    Q_PROPERTY(QPixmap mainBitmap READ mainBitmap WRITE setMainBitmap RESET resetMainBitmap NOTIFY
                   mainBitmapChanged)
    Q_PROPERTY(QPixmap backBitmap READ backBitmap WRITE setBackBitmap RESET resetBackBitmap NOTIFY
                   backBitmapChanged)
    Q_PROPERTY(QPixmap foreBitmap READ foreBitmap WRITE setForeBitmap RESET resetForeBitmap NOTIFY
                   foreBitmapChanged)
    Q_PROPERTY(int roundValue READ roundValue WRITE setRoundValue RESET resetRoundValue NOTIFY
                   roundValueChanged)

public:
    explicit KestroAniProgressWidget(QWidget* parent = nullptr);
    ~KestroAniProgressWidget() override;

    // The done part's pattern, the rest's pattern and the frame on top; a
    // null pixmap empties one.
    QPixmap mainBitmap() const;
    QPixmap backBitmap() const;
    QPixmap foreBitmap() const;
    // Corner size of the rounded outline; 0 keeps the corners square.
    int roundValue() const;

    // Another bar whose pictures this one paints from, taking over its
    // margin, interval and corner size; not owned, and cleared when that bar
    // is deleted.
    KestroAniProgressWidget* prototype() const;
    void setPrototype(KestroAniProgressWidget* value);

public Q_SLOTS:
    void setMainBitmap(const QPixmap& value);
    void resetMainBitmap();
    void setBackBitmap(const QPixmap& value);
    void resetBackBitmap();
    void setForeBitmap(const QPixmap& value);
    void resetForeBitmap();
    void setRoundValue(int value);
    void resetRoundValue();

Q_SIGNALS:
    void mainBitmapChanged();
    void backBitmapChanged();
    void foreBitmapChanged();
    void roundValueChanged(int value);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class KestroAniProgressWidgetPrivate;
    KestroAniProgressWidgetPrivate* d() const;
};
