// KestroProgressWidget: a TKestroProgress painted in a QProgressBar. The
// pictures are kept as given; while there are none the component paints a
// skin drawn in the palette's colours.
#include <KestroProgress/KestroProgressWidget.h>

#include "controls/KestroProgress.h"
#include "render/BarSkins.h"
#include "widgets/BarWidgetPrivate.h"

#include <QEvent>
#include <QPointer>

// Holds the bar's picture sources. At most one of skinData and images is set: setImages() drops
// the skin and TakeSkin() empties the pixmap. Own pictures come before the prototype's.
class KestroProgressWidgetPrivate : public KestroBarWidgetPrivate {
public:
    KestroProgressWidgetPrivate()
        : KestroBarWidgetPrivate(std::make_unique<kestro::ProgressFace>()) {}

    TKestroProgress* Progress() const { return static_cast<TKestroProgress*>(bar); }

    // Pictures of its own: the user's, or a built-in skin's.
    bool OwnPictures() const { return !images.isNull() || skinData; }
    // A prototype counts only while the component's link to it stands and it has pictures of its
    // own; the prototype's own prototype is not asked.
    bool HasPictures() const override {
        if (OwnPictures()) return true;
        auto* proto = prototype.data();
        return proto && Progress()->Prototype() && proto->d()->OwnPictures();
    }

    // Size of one of the two stacked images. Integer division drops an odd last row: a logical 200
    // x 41 picture gives 200 x 20.
    QSize OwnSize() const {
        // In logical pixels, whatever density the picture has.
        const QSize s = skinData ? skinData->Images.LogicalSize()
                                 : kestro::LogicalSize(images.size(), images.devicePixelRatio());
        return {s.width(), s.height() / 2};
    }

    // Without pictures the size is Qt's invalid one, height -1, so the delegate's test for a
    // thickness above 0 leaves the cell's rectangle as it is.
    QSize PictureSize() const override {
        if (!HasPictures()) return {};
        return OwnPictures() ? OwnSize() : prototype->d()->OwnSize();
    }

    // The pictures go to the component as they are; the skin replaces them
    // at the next paint while there are none.
    void GiveImages() {
        if (skinData) {
            kestro::GiveSkinPictures(*skinData, *Progress());
        } else {
            vcl::TBitmap bitmap;
            kestro::ToBitmap(images, bitmap);
            Progress()->SetImages(&bitmap);
        }
        face->PicturesGiven();
    }

    // Switches to the built-in skin found under the name. When none is found skinData is null, so
    // the bar is left without pictures of its own and keeps its margin and fill style.
    // imagesChanged is emitted only if a pixmap was dropped, and after the component has its new
    // pictures.
    void TakeSkin(const QString& Name) override {
        auto* w = static_cast<KestroProgressWidget*>(q);
        skinData = kestro::FindProgressSkin(Name);
        const bool hadImages = !images.isNull();
        images = QPixmap();
        GiveImages();
        if (hadImages) Q_EMIT w->imagesChanged();
        if (skinData) {
            w->setMargin(skinData->Margin);
            w->setFillStyle(static_cast<KestroProgressWidget::FillStyle>(skinData->FillStyle));
        }
    }

    // Points at the found skin and is not deleted here; null when no built-in skin is in use.
    const kestro::ProgressSkin* skinData = nullptr;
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
    // Compares cache keys, not pixels: a plain copy of the present pixmap is ignored, while the
    // same picture loaded a second time is taken as new.
    const bool same = value.isNull()
                          ? d()->images.isNull()
                          : !d()->images.isNull() && value.cacheKey() == d()->images.cacheKey();
    if (same) return;
    d()->images = value;
    // Must come before GiveImages(), which prefers skinData and would hand over the old skin
    // again.
    d()->skinData = nullptr;
    d()->GiveImages();
    d()->SkinOverridden();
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
    // Both old states are read before SetColor(), which also ends following the palette. The
    // colour is then read back through color(), so the signal carries what the bar really uses,
    // not the argument.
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
    // Turning it on emits colorChanged only if the bar's own colour differed from the palette's
    // window colour.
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
    // Linking can take over the prototype's margin inside the component, bypassing setMargin(), so
    // the old margin is kept here and the change is signalled below.
    const int margin = this->margin();
    d()->prototype = value;
    d()->Progress()->SetPrototype(value ? value->d()->Progress() : nullptr);
    updateGeometry();
    update();
    if (this->margin() != margin) Q_EMIT marginChanged(this->margin());
}

void KestroProgressWidget::changeEvent(QEvent* event) {
    KestroBarWidget::changeEvent(event);
    // A bar with its own colour is unaffected by the palette, so it emits nothing.
    if (event->type() == QEvent::PaletteChange && parentColor()) Q_EMIT colorChanged(color());
}
