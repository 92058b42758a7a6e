// KestroAniProgressPainter: the content item of KestroAniProgressBar, showing
// a TKestroAniProgress: the done and the rest pattern, the frame laid over
// them, and the rounding of its corners.
#pragma once

#include "quick/BarItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class TKestroAniProgress;

namespace kestro {

struct AniSkin;

class AniProgressItem : public kestro::BarItem {
    Q_OBJECT
    Q_PROPERTY(QUrl mainBitmap READ mainBitmap WRITE setMainBitmap NOTIFY mainBitmapChanged)
    Q_PROPERTY(QUrl backBitmap READ backBitmap WRITE setBackBitmap NOTIFY backBitmapChanged)
    Q_PROPERTY(QUrl foreBitmap READ foreBitmap WRITE setForeBitmap NOTIFY foreBitmapChanged)
    Q_PROPERTY(int roundValue READ roundValue WRITE setRoundValue NOTIFY roundValueChanged)
    QML_NAMED_ELEMENT(KestroAniProgressPainter)

public:
    explicit AniProgressItem(QQuickItem* parent = nullptr);

    QUrl mainBitmap() const { return m_urls[Main]; }
    void setMainBitmap(const QUrl& value) { setBitmap(Main, value); }
    QUrl backBitmap() const { return m_urls[Back]; }
    void setBackBitmap(const QUrl& value) { setBitmap(Back, value); }
    QUrl foreBitmap() const { return m_urls[Fore]; }
    void setForeBitmap(const QUrl& value) { setBitmap(Fore, value); }
    int roundValue() const;
    void setRoundValue(int value);

Q_SIGNALS:
    void mainBitmapChanged();
    void backBitmapChanged();
    void foreBitmapChanged();
    void roundValueChanged();

protected:
    void componentComplete() override;
    bool hasPictures() const override;
    // The frame gives the bar its shape; without one, the larger pattern.
    QSize pictureSize() const override;
    void takeSkin(const QString& Name) override;
    void reloadPictures() override;

private:
    enum Which { Main, Back, Fore };
    TKestroAniProgress& ani() const;
    void setBitmap(Which which, const QUrl& value);
    void loadBitmap(Which which);

    QUrl m_urls[3];
    QImage m_pictures[3];
    const AniSkin* m_skinData = nullptr;
};

} // namespace kestro
