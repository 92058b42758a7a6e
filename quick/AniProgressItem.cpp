/*
 * Feeds a TKestroAniProgress with its three pictures, read from the user's URLs or taken from a
 * built-in skin. The two sources exclude each other: loading a picture takes the skin off, and
 * putting on a skin empties the URLs, so the one set last wins. URLs set before the item is
 * complete are only stored, and componentComplete() reads them. Either way the pictures end up in
 * the component, and the base class sizes and repaints the item.
 */
#include "quick/AniProgressItem.h"

#include "controls/KestroAniProgress.h"
#include "quick/PictureLoader.h"
#include "render/BarFace.h"
#include "render/BarRender.h"
#include "render/BarSkins.h"

#include <QPixmap>

#include <algorithm>

namespace kestro {

AniProgressItem::AniProgressItem(QQuickItem* parent)
    : BarItem(parent, std::make_unique<AniProgressFace>()) {}

// The cast is unchecked: it relies on the constructor having given the base class an
// AniProgressFace.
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
    // Indexed by Which, so the order must match the enum.
    static const char* const names[] = {"mainBitmap", "backBitmap", "foreBitmap"};
    m_pictures[which] = LoadPicture(declared(), m_urls[which], names[which], pictureScale());
    // Cleared before skinOverridden() emits skinChanged; otherwise pictureSize() would still give
    // the skin's size.
    m_skinData = nullptr;
    skinOverridden();
    // All three: the skin may have filled the others.
    auto give = [](const QImage& image, TKestroAniProgress& ani,
                   void (TKestroAniProgress::*setter)(vcl::TBitmap*)) {
        vcl::TBitmap bitmap;
        ToBitmap(QList<QImage>{image}, bitmap);
        (ani.*setter)(&bitmap);
    };
    give(m_pictures[Main], ani(), &TKestroAniProgress::SetMainBitmap);
    give(m_pictures[Back], ani(), &TKestroAniProgress::SetBackBitmap);
    give(m_pictures[Fore], ani(), &TKestroAniProgress::SetForeBitmap);
    picturesGiven();
    if (isComponentComplete()) updateImplicitSize();
    changed();
}

void AniProgressItem::takeSkin(const QString& Name) {
    m_skinData = FindAniSkin(Name);
    for (Which which : {Main, Back, Fore}) {
        m_pictures[which] = QImage();
        if (m_urls[which].isEmpty()) continue;
        // The skin's pictures replace the files'.
        m_urls[which] = QUrl();
        if (which == Main) emit mainBitmapChanged();
        if (which == Back) emit backBitmapChanged();
        if (which == Fore) emit foreBitmapChanged();
    }
    if (m_skinData) {
        GiveSkinPictures(*m_skinData, ani());
    } else {
        vcl::TBitmap none;
        ani().SetMainBitmap(&none);
        ani().SetBackBitmap(&none);
        ani().SetForeBitmap(&none);
    }
    picturesGiven();
    // Without skin data the margin stays as it is.
    if (m_skinData) setMargin(m_skinData->Margin);
}

bool AniProgressItem::hasPictures() const {
    return m_skinData || !m_pictures[Main].isNull() || !m_pictures[Back].isNull() ||
           !m_pictures[Fore].isNull();
}

// A worn skin has left the URLs empty, so nothing is read then; loading even one picture would
// take the skin off.
void AniProgressItem::reloadPictures() {
    for (Which which : {Main, Back, Fore})
        if (!m_urls[which].isEmpty()) loadBitmap(which);
}

QSize AniProgressItem::pictureSize() const {
    if (m_skinData) return m_skinData->Fore.LogicalSize();
    // In logical pixels, whichever @Nx files were read.
    const auto logical = [](const QImage& I) {
        return LogicalSize(I.size(), I.devicePixelRatio());
    };
    if (!m_pictures[Fore].isNull()) return logical(m_pictures[Fore]);
    // A null image counts as 0 by 0, so one pattern alone decides. With 200x20 and 180x24 the
    // result is 200x24.
    const QSize main = logical(m_pictures[Main]), back = logical(m_pictures[Back]);
    return {std::max(main.width(), back.width()), std::max(main.height(), back.height())};
}

int AniProgressItem::roundValue() const {
    return ani().RoundValue();
}

void AniProgressItem::setRoundValue(int value) {
    // Read back after setting, so the signal follows the value the component really holds.
    const int before = roundValue();
    ani().SetRoundValue(value);
    if (roundValue() == before) return;
    emit roundValueChanged();
    changed();
}

void AniProgressItem::componentComplete() {
    // Must run before the base call: while the item is incomplete, loadBitmap() skips the implicit
    // size, which the base then works out once from all the pictures.
    for (Which which : {Main, Back, Fore})
        if (!m_urls[which].isEmpty()) loadBitmap(which);
    BarItem::componentComplete();
}

} // namespace kestro
