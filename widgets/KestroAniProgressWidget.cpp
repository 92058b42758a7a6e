// KestroAniProgressWidget: a TKestroAniProgress painted in a QProgressBar.
// The pictures are kept as given; while there are none the component paints
// a skin drawn in the palette's colours. The rounded outline is the widget's
// mask, the shape the component gives its window.
#include <KestroProgress/KestroAniProgressWidget.h>

#include "controls/KestroAniProgress.h"
#include "platform/win/WindowHost.h"
#include "render/BarSkins.h"
#include "widgets/BarWidgetPrivate.h"

#include <QPointer>
#include <QRegion>
#include <QResizeEvent>

#include <algorithm>
#include <climits>

// Backs the scrolling-pattern bar by holding the user's pixmaps, the built-in skin and the link to
// another bar, and handing the pictures to the component that paints them. A public setter
// compares the new value with the stored one, passes the change down, then refreshes geometry or
// mask and signals last. User pictures and a skin exclude each other: taking a skin empties the
// three pixmaps, and setting a pixmap drops the skin. The mask depends on the corner value and the
// widget's size, so it is rebuilt when either changes.
class KestroAniProgressWidgetPrivate : public KestroBarWidgetPrivate {
public:
    KestroAniProgressWidgetPrivate()
        : KestroBarWidgetPrivate(std::make_unique<kestro::AniProgressFace>()) {}

    TKestroAniProgress* Ani() const { return static_cast<TKestroAniProgress*>(bar); }

    // Pictures of its own: the user's, or a built-in skin's.
    bool OwnPictures() const {
        return skinData || !main.isNull() || !back.isNull() || !fore.isNull();
    }
    bool HasPictures() const override {
        if (OwnPictures()) return true;
        auto* proto = prototype.data();
        // Asks the linked bar for its own pictures only, so a link to a bar that itself borrows
        // counts as having none.
        return proto && Ani()->Prototype() && proto->d()->OwnPictures();
    }

    QSize PictureSize() const override {
        if (!HasPictures()) return {};
        // Dereferencing the link is sound here: with no own pictures, HasPictures() was true only
        // because the link is set.
        const KestroAniProgressWidgetPrivate* from = OwnPictures() ? this : prototype->d();
        if (from->skinData) return from->skinData->Fore.LogicalSize();
        // In logical pixels, whatever density the pictures have.
        const auto logical = [](const QPixmap& P) {
            return P.isNull() ? QSize() : kestro::LogicalSize(P.size(), P.devicePixelRatio());
        };
        // The frame gives the bar its shape; without one, the taller pattern.
        if (!from->fore.isNull()) return logical(from->fore);
        const QSize m = logical(from->main);
        const QSize b = logical(from->back);
        // Patterns of 8x20 and 12x16 give 12x20. A missing one counts as -1x-1, so the other's
        // size wins.
        return {std::max(m.width(), b.width()), std::max(m.height(), b.height())};
    }

    void Give(const QPixmap& Pixmap, void (TKestroAniProgress::*Setter)(vcl::TBitmap*)) {
        // Lives only for this call, so a setter passed in must not keep the pointer.
        vcl::TBitmap bitmap;
        kestro::ToBitmap(Pixmap, bitmap);
        (Ani()->*Setter)(&bitmap);
    }

    // The user's pictures, all three: the skin may have filled the others.
    void GiveOwn() {
        if (skinData) {
            kestro::GiveSkinPictures(*skinData, *Ani());
            face->PicturesGiven();
            return;
        }
        Give(main, &TKestroAniProgress::SetMainBitmap);
        Give(back, &TKestroAniProgress::SetBackBitmap);
        Give(fore, &TKestroAniProgress::SetForeBitmap);
        face->PicturesGiven();
    }

    // The rounded outline as the component would cut its window.
    void UpdateMask() {
        const int r = Ani()->RoundValue();
        if (r <= 0) {
            q->clearMask();
            return;
        }
        const int w = q->width(), h = q->height();
        // GDI leaves out the right and bottom edge, hence one more each way: a 100x20 widget asks
        // for 101x21. The INT_MAX test keeps the addition from overflowing.
        win::HRGN rgn =
            win::CreateRoundRectRgn(0, 0, w < INT_MAX ? w + 1 : w, h < INT_MAX ? h + 1 : h, r, r);
        // On failure the previous mask stays in place.
        if (!rgn) return;
        QRegion region;
        for (const win::RECT& rc : win::RegionRects(rgn))
            region += QRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
        win::DeleteObject(rgn);
        q->setMask(region);
    }

    void TakeSkin(const QString& Name) override {
        auto* w = static_cast<KestroAniProgressWidget*>(q);
        skinData = kestro::FindAniSkin(Name);
        // Noted before the pixmaps are emptied, so that only pictures really lost are signalled.
        const bool hadMain = !main.isNull(), hadBack = !back.isNull(), hadFore = !fore.isNull();
        main = back = fore = QPixmap();
        GiveOwn();
        if (hadMain) Q_EMIT w->mainBitmapChanged();
        if (hadBack) Q_EMIT w->backBitmapChanged();
        if (hadFore) Q_EMIT w->foreBitmapChanged();
        // Without a skin the margin stays as it was.
        if (skinData) w->setMargin(skinData->Margin);
    }

    // The pictures were set by hand: the skin comes off.
    void SetOwn(QPixmap& Field, const QPixmap& Value) {
        Field = Value;
        // Must be cleared before GiveOwn(), which would otherwise hand over the skin's pictures
        // again and ignore the new pixmap.
        skinData = nullptr;
        GiveOwn();
        SkinOverridden();
    }

    // Not owned; null while no skin is worn.
    const kestro::AniSkin* skinData = nullptr;
    QPixmap main, back, fore;
    QPointer<KestroAniProgressWidget> prototype;
};

KestroAniProgressWidget::KestroAniProgressWidget(QWidget* parent)
    : KestroBarWidget(std::make_unique<KestroAniProgressWidgetPrivate>(), parent) {}

KestroAniProgressWidget::~KestroAniProgressWidget() = default;

KestroAniProgressWidgetPrivate* KestroAniProgressWidget::d() const {
    return static_cast<KestroAniProgressWidgetPrivate*>(d_base.get());
}

namespace {
bool SamePixmap(const QPixmap& A, const QPixmap& B) {
    // Compares identity, not pixels: a copy of the same pixmap is equal, while one loaded
    // separately with the same content counts as a change.
    return A.isNull() ? B.isNull() : !B.isNull() && A.cacheKey() == B.cacheKey();
}
} // namespace

QPixmap KestroAniProgressWidget::mainBitmap() const {
    return d()->main;
}

void KestroAniProgressWidget::setMainBitmap(const QPixmap& value) {
    // Under a skin the stored pixmap is null, so a null value returns here and the skin stays on.
    if (SamePixmap(value, d()->main)) return;
    d()->SetOwn(d()->main, value);
    updateGeometry();
    update();
    Q_EMIT mainBitmapChanged();
}

void KestroAniProgressWidget::resetMainBitmap() {
    setMainBitmap(QPixmap());
}

QPixmap KestroAniProgressWidget::backBitmap() const {
    return d()->back;
}

void KestroAniProgressWidget::setBackBitmap(const QPixmap& value) {
    if (SamePixmap(value, d()->back)) return;
    d()->SetOwn(d()->back, value);
    updateGeometry();
    update();
    Q_EMIT backBitmapChanged();
}

void KestroAniProgressWidget::resetBackBitmap() {
    setBackBitmap(QPixmap());
}

QPixmap KestroAniProgressWidget::foreBitmap() const {
    return d()->fore;
}

void KestroAniProgressWidget::setForeBitmap(const QPixmap& value) {
    if (SamePixmap(value, d()->fore)) return;
    d()->SetOwn(d()->fore, value);
    updateGeometry();
    update();
    Q_EMIT foreBitmapChanged();
}

void KestroAniProgressWidget::resetForeBitmap() {
    setForeBitmap(QPixmap());
}

int KestroAniProgressWidget::roundValue() const {
    return d()->Ani()->RoundValue();
}

void KestroAniProgressWidget::setRoundValue(int value) {
    const int before = roundValue();
    d()->Ani()->SetRoundValue(value);
    // Compares what the component stored, not the argument, so a value it adjusts back to the old
    // one signals nothing.
    if (roundValue() == before) return;
    d()->UpdateMask();
    Q_EMIT roundValueChanged(roundValue());
}

void KestroAniProgressWidget::resetRoundValue() {
    setRoundValue(0);
}

KestroAniProgressWidget* KestroAniProgressWidget::prototype() const {
    return d()->Ani()->Prototype() ? d()->prototype.data() : nullptr;
}

void KestroAniProgressWidget::setPrototype(KestroAniProgressWidget* value) {
    // Read before linking, since the component may take over the other bar's values; the
    // comparisons below need the old ones.
    const int margin = this->margin(), interval = animInterval(), round = roundValue();
    d()->prototype = value;
    d()->Ani()->SetPrototype(value ? value->d()->Ani() : nullptr);
    d()->UpdateMask();
    d()->UpdateStepping();
    updateGeometry();
    update();
    // Signals come last, when link, mask and stepping are already up to date for the slots.
    if (this->margin() != margin) Q_EMIT marginChanged(this->margin());
    if (animInterval() != interval) Q_EMIT animIntervalChanged(animInterval());
    if (roundValue() != round) Q_EMIT roundValueChanged(roundValue());
}

void KestroAniProgressWidget::resizeEvent(QResizeEvent* event) {
    KestroBarWidget::resizeEvent(event);
    d()->UpdateMask();
}
