// KestroProgressPainter: the content item of KestroProgressBar, showing a
// TKestroProgress: the two stacked images (track above, fill below) and how
// the fill is laid out.
#pragma once

#include "quick/BarItem.h"

#include <QImage>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class TKestroProgress;

namespace kestro {

struct ProgressSkin;

class ProgressItem : public kestro::BarItem {
    Q_OBJECT
    Q_PROPERTY(QUrl images READ images WRITE setImages NOTIFY imagesChanged)
    // The component's EProgressStyle: 0 reveals the fill up to the position,
    // 1 squeezes the whole fill into the filled part.
    Q_PROPERTY(int fillStyle READ fillStyle WRITE setFillStyle NOTIFY fillStyleChanged)
    QML_NAMED_ELEMENT(KestroProgressPainter)

public:
    explicit ProgressItem(QQuickItem* parent = nullptr);

    QUrl images() const { return m_images; }
    void setImages(const QUrl& value);
    int fillStyle() const;
    void setFillStyle(int value);

Q_SIGNALS:
    void imagesChanged();
    void fillStyleChanged();

protected:
    void componentComplete() override;
    bool hasPictures() const override { return !m_image.isNull() || m_skinData; }
    // One of the two stacked images.
    QSize pictureSize() const override;
    void takeSkin(const QString& Name) override;
    void reloadPictures() override;

private:
    TKestroProgress& progress() const;
    void loadImages();

    QUrl m_images;
    QImage m_image;
    const ProgressSkin* m_skinData = nullptr;
};

} // namespace kestro
