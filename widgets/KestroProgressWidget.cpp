// KestroProgressWidget: a TKestroProgress painted in a QProgressBar. The
// pictures are kept as given; while there are none the component paints a
// skin drawn in the palette's colours.
#include <KestroProgress/KestroProgressWidget.h>

#include "controls/KestroProgress.h"
#include "widgets/BarWidgetPrivate.h"

#include <QEvent>
#include <QPointer>

class KestroProgressWidgetPrivate : public KestroBarWidgetPrivate {
public:
    KestroProgressWidgetPrivate()
        : KestroBarWidgetPrivate(std::make_unique<kestro::ProgressFace>()) {}

    TKestroProgress* Progress() const { return static_cast<TKestroProgress*>(bar); }

    bool HasPictures() const override {
        if (!images.isNull()) return true;
        auto* proto = prototype.data();
        return proto && Progress()->Prototype() && !proto->images().isNull();
    }

    QSize PictureSize() const override {
        if (!HasPictures()) return {};
        const QPixmap& p = images.isNull() ? prototype->images() : images;
        // In logical pixels, whatever density the picture has.
        const QSize logical = kestro::LogicalSize(p.size(), p.devicePixelRatio());
        return {logical.width(), logical.height() / 2};
    }

    // The pictures go to the component as they are; the skin replaces them
    // at the next paint while there are none.
    void GiveImages() {
        vcl::TBitmap bitmap;
        kestro::ToBitmap(images, bitmap);
        Progress()->SetImages(&bitmap);
        face->PicturesGiven();
    }

    QPixmap images;
    QPointer<KestroProgressWidget> prototype;
};

KestroProgressWidget::KestroProgressWidget(QWidget* parent)
    : KestroBarWidget(std::make_unique<KestroProgressWidgetPrivate>(), parent) {}

KestroProgressWidget::~KestroProgressWidget() = default;

KestroProgressWidgetPrivate* KestroProgressWidget::d() const {
    return static_cast<KestroProgressWidgetPrivate*>(d_base.get());
}

QPixmap KestroProgressWidget::images() const {
    return d()->images;
}

void KestroProgressWidget::setImages(const QPixmap& value) {
    const bool same = value.isNull()
                          ? d()->images.isNull()
                          : !d()->images.isNull() && value.cacheKey() == d()->images.cacheKey();
    if (same) return;
    d()->images = value;
    d()->GiveImages();
    updateGeometry();
    update();
    Q_EMIT imagesChanged();
}

void KestroProgressWidget::resetImages() {
    setImages(QPixmap());
}

KestroProgressWidget::FillStyle KestroProgressWidget::fillStyle() const {
    return static_cast<FillStyle>(d()->Progress()->Style());
}

void KestroProgressWidget::setFillStyle(FillStyle value) {
    if (value != psBitToBit && value != psStretch) return;
    if (value == fillStyle()) return;
    d()->Progress()->SetStyle(static_cast<TKestroProgress::EProgressStyle>(value));
    update();
    Q_EMIT fillStyleChanged(value);
}

void KestroProgressWidget::resetFillStyle() {
    setFillStyle(psBitToBit);
}

QColor KestroProgressWidget::color() const {
    return parentColor() ? palette().color(QPalette::Window) : kestro::ToQColor(d()->bar->Color());
}

void KestroProgressWidget::setColor(const QColor& value) {
    const QColor before = color();
    const bool wasParent = parentColor();
    d()->bar->SetColor(kestro::ToTColor(value));
    update();
    if (color() != before) Q_EMIT colorChanged(color());
    if (wasParent) Q_EMIT parentColorChanged(false);
}

void KestroProgressWidget::resetColor() {
    setParentColor(true);
}

bool KestroProgressWidget::parentColor() const {
    return d()->bar->ParentColor();
}

void KestroProgressWidget::setParentColor(bool value) {
    if (value == parentColor()) return;
    const QColor before = color();
    if (value)
        d()->bar->SetParentColor(true);
    else // the colour stays what it was, now the bar's own
        d()->bar->SetColor(kestro::ToTColor(before));
    update();
    Q_EMIT parentColorChanged(value);
    if (color() != before) Q_EMIT colorChanged(color());
}

void KestroProgressWidget::resetParentColor() {
    setParentColor(true);
}

KestroProgressWidget* KestroProgressWidget::prototype() const {
    // The bar drops its link when the prototype's bar goes; the pointer
    // clears itself at the same time.
    return d()->Progress()->Prototype() ? d()->prototype.data() : nullptr;
}

void KestroProgressWidget::setPrototype(KestroProgressWidget* value) {
    const int margin = this->margin();
    d()->prototype = value;
    d()->Progress()->SetPrototype(value ? value->d()->Progress() : nullptr);
    updateGeometry();
    update();
    if (this->margin() != margin) Q_EMIT marginChanged(this->margin());
}

void KestroProgressWidget::changeEvent(QEvent* event) {
    KestroBarWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && parentColor()) Q_EMIT colorChanged(color());
}
