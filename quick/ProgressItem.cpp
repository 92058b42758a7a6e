/*
 * Gives a progress bar its pictures from one of two sources, a URL or a named skin. The sources
 * exclude each other: loadImages drops the skin and takeSkin clears the URL. Either way the
 * control receives its images first and picturesGiven follows.
 */
#include "quick/ProgressItem.h"

#include "controls/KestroProgress.h"
#include "quick/PictureLoader.h"
#include "render/BarFace.h"
#include "render/BarRender.h"
#include "render/BarSkins.h"

#include <QPixmap>
#include <QQmlInfo>

namespace kestro {

ProgressItem::ProgressItem(QQuickItem* parent)
    : BarItem(parent, std::make_unique<ProgressFace>()) {}

// The constructor passes a ProgressFace, which creates its bar as a TKestroProgress, so the cast
// needs no check.
TKestroProgress& ProgressItem::progress() const {
    return static_cast<TKestroProgress&>(bar());
}

// Once the item is complete, an empty URL is loaded as well: LoadPicture returns a null image
// without a warning, and a skin in use is dropped.
void ProgressItem::setImages(const QUrl& value) {
    if (value == m_images) return;
    m_images = value;
    // Relative URLs resolve against the QML context, which is known once
    // the item is complete.
    if (isComponentComplete()) loadImages();
    emit imagesChanged();
}

void ProgressItem::takeSkin(const QString& Name) {
    m_skinData = FindProgressSkin(Name);
    m_image = QImage();
    if (!m_images.isEmpty()) {
        // The skin's pictures replace the file's.
        m_images = QUrl();
        emit imagesChanged();
    }
    if (m_skinData) {
        GiveSkinPictures(*m_skinData, progress());
    } else {
        // An empty bitmap, so that the control does not go on showing the previous pictures.
        vcl::TBitmap none;
        progress().SetImages(&none);
    }
    picturesGiven();
    if (m_skinData) {
        setMargin(m_skinData->Margin);
        setFillStyle(m_skinData->FillStyle);
    }
}

void ProgressItem::loadImages() {
    m_image = LoadPicture(declared(), m_images, "images", pictureScale());
    // pictureSize() prefers the skin while this is set, so it is cleared before the new picture is
    // measured.
    m_skinData = nullptr;
    skinOverridden();
    vcl::TBitmap bitmap;
    ToBitmap(QList<QImage>{m_image}, bitmap);
    progress().SetImages(&bitmap);
    picturesGiven();
    if (isComponentComplete()) updateImplicitSize();
    changed();
}

QSize ProgressItem::pictureSize() const {
    // In logical pixels, whichever @Nx file was read.
    const QSize logical = m_skinData ? m_skinData->Images.LogicalSize()
                                     : LogicalSize(m_image.size(), m_image.devicePixelRatio());
    // Track and fill share the height: 100 by 40 gives 100 by 20.
    return {logical.width(), logical.height() / 2};
}

void ProgressItem::reloadPictures() {
    if (!m_images.isEmpty()) loadImages();
}

int ProgressItem::fillStyle() const {
    return static_cast<int>(progress().Style());
}

void ProgressItem::setFillStyle(int value) {
    // Checked before the cast to the enum; a rejected value leaves the current style in place.
    if (value != TKestroProgress::psBitToBit && value != TKestroProgress::psStretch) {
        qmlWarning(&declared()) << "fillStyle: " << value << " is neither of the two fill styles";
        return;
    }
    if (value == fillStyle()) return;
    progress().SetStyle(static_cast<TKestroProgress::EProgressStyle>(value));
    emit fillStyleChanged();
    changed();
}

void ProgressItem::componentComplete() {
    // Loaded ahead of the base class's completion, so that it already finds the picture.
    if (!m_images.isEmpty()) loadImages();
    BarItem::componentComplete();
}

} // namespace kestro
