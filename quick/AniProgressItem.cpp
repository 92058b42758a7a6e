#include "quick/AniProgressItem.h"

#include "controls/KestroAniProgress.h"
#include "widgets/BarWidgetPrivate.h"

#include <QPixmap>

namespace kestro {

AniProgressItem::AniProgressItem(QQuickItem* parent)
    : BarItem(parent, std::make_unique<TKestroAniProgress>(nullptr)) {
    updateImplicitSize();
}

TKestroAniProgress& AniProgressItem::ani() const {
    return static_cast<TKestroAniProgress&>(bar());
}

void AniProgressItem::setBitmap(Which which, const QUrl& value) {
    if (value == m_urls[which]) return;
    m_urls[which] = value;
    if (isComponentComplete()) loadBitmap(which);
    switch (which) {
    case Main:
        emit mainBitmapChanged();
        break;
    case Back:
        emit backBitmapChanged();
        break;
    case Fore:
        emit foreBitmapChanged();
        break;
    }
}

void AniProgressItem::loadBitmap(Which which) {
    static const char* const names[] = {"mainBitmap", "backBitmap", "foreBitmap"};
    vcl::TBitmap bitmap;
    ToBitmap(QPixmap::fromImage(loadImage(m_urls[which], names[which])), bitmap);
    switch (which) {
    case Main:
        ani().SetMainBitmap(&bitmap);
        break;
    case Back:
        ani().SetBackBitmap(&bitmap);
        break;
    case Fore:
        ani().SetForeBitmap(&bitmap);
        break;
    }
    changed();
}

int AniProgressItem::roundValue() const {
    return ani().RoundValue();
}

void AniProgressItem::setRoundValue(int value) {
    const int before = roundValue();
    ani().SetRoundValue(value);
    if (roundValue() == before) return;
    emit roundValueChanged();
    changed();
}

void AniProgressItem::componentComplete() {
    for (Which which : {Main, Back, Fore})
        if (!m_urls[which].isEmpty()) loadBitmap(which);
    BarItem::componentComplete();
}

} // namespace kestro
