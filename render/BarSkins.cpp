/*
 * Looks up a built-in look by name and hands its pictures to a progress bar. A fixed table drives
 * it: on the first successful lookup a static catalogue is filled from that table, with the same
 * index holding a row's two-image variant and its striped variant, so one search serves both
 * finders. The pointers returned point into that catalogue and must not be deleted. Handing over
 * builds temporary bitmaps from both densities and passes them to the bar's setters; margin and
 * fill style stay in the struct and are not applied on the way.
 */
#include "render/BarSkins.h"

#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/Graphics.h"

#include <QPixmap>
#include <QtDebug>

#include <array>

namespace kestro {

namespace {

// What each name wears. The demo window pairs both of its bitmap bars with
// its striped bar, so "capsule" and "slim" share it on the animated bar.
struct Entry {
    const char* Name;
    const char* Images;
    int Margin;
    int FillStyle;
    const char* Striped; // prefix of the -main, -back, -fore pictures
    int AniMargin;
};

// Row order is the order SkinNames reports, and a row's index is its slot in both catalogue
// arrays. A new row needs the array size raised with it.
constexpr std::array<Entry, 5> kEntries{{
    {"capsule", "capsule", 12, TKestroProgress::psBitToBit, "stripes", 5},
    {"slim", "slim", 4, TKestroProgress::psStretch, "stripes", 5},
    {"flat-light", "flat-light", 6, TKestroProgress::psStretch, "flat-light", 6},
    {"flat-dark", "flat-dark", 6, TKestroProgress::psStretch, "flat-dark", 6},
    {"high-contrast", "high-contrast", 6, TKestroProgress::psStretch, "high-contrast", 6},
}};

SkinPicture Load(const QString& File) {
    const QString base = QStringLiteral(":/kestroprogress/skins/") + File;
    SkinPicture p;
    p.At1x =
        QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    p.At2x = QImage(base + QStringLiteral("@2x.png"))
                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // QImage::size counts device pixels whatever the ratio, so the check below compares raw sizes:
    // 100 x 20 needs 200 x 40. Two missing files would both be 0 x 0 and match, hence the separate
    // null test.
    p.At2x.setDevicePixelRatio(2);
    if (p.At1x.isNull() || p.At2x.size() != 2 * p.At1x.size())
        qWarning("KestroProgress: the built-in skin picture %s is missing or the wrong size",
                 qPrintable(File));
    return p;
}

struct Catalogue {
    std::array<ProgressSkin, kEntries.size()> Progress;
    std::array<AniSkin, kEntries.size()> Ani;

    Catalogue() {
        for (std::size_t i = 0; i < kEntries.size(); ++i) {
            const Entry& e = kEntries[i];
            const QString name = QString::fromLatin1(e.Name);
            const QString striped = QString::fromLatin1(e.Striped);
            Progress[i] = {name, Load(QString::fromLatin1(e.Images)), e.Margin, e.FillStyle};
            Ani[i] = {name, Load(striped + QStringLiteral("-main")),
                      Load(striped + QStringLiteral("-back")),
                      Load(striped + QStringLiteral("-fore")), e.AniMargin};
        }
    }
};

// Read once, on first use (the pictures need Qt's image code, not before
// an application runs).
const Catalogue& Skins() {
    static const Catalogue catalogue;
    return catalogue;
}

// The match is exact and case-sensitive, and an empty name gives -1.
int IndexOf(const QString& Name) {
    for (std::size_t i = 0; i < kEntries.size(); ++i)
        if (Name == QLatin1String(kEntries[i].Name)) return static_cast<int>(i);
    return -1;
}

// Both densities go to the component: it draws from the one that fits the
// screen.
void Give(const SkinPicture& Picture, vcl::TBitmap& Bitmap) {
    ToBitmap(QList<QImage>{Picture.At1x, Picture.At2x}, Bitmap);
}

} // namespace

QStringList SkinNames() {
    QStringList names;
    for (const Entry& e : kEntries)
        names << QString::fromLatin1(e.Name);
    return names;
}

const ProgressSkin* FindProgressSkin(const QString& Name) {
    const int i = IndexOf(Name);
    // The index is checked first, so an unknown name returns without loading the catalogue.
    return i < 0 ? nullptr : &Skins().Progress[static_cast<std::size_t>(i)];
}

const AniSkin* FindAniSkin(const QString& Name) {
    const int i = IndexOf(Name);
    return i < 0 ? nullptr : &Skins().Ani[static_cast<std::size_t>(i)];
}

QString UnknownSkinMessage(const QString& Name) {
    // The two-argument form of arg replaces both markers in one pass, so a name that itself
    // contains "%2" is printed as given.
    return QStringLiteral("skin: there is no built-in skin \"%1\"; the skins are: %2")
        .arg(Name, SkinNames().join(QStringLiteral(", ")));
}

void GiveSkinPictures(const ProgressSkin& Skin, TKestroProgress& Bar) {
    // A local bitmap: its address is valid only until this function returns.
    vcl::TBitmap images;
    Give(Skin.Images, images);
    Bar.SetImages(&images);
}

void GiveSkinPictures(const AniSkin& Skin, TKestroAniProgress& Bar) {
    vcl::TBitmap main, back, fore;
    Give(Skin.Main, main);
    Give(Skin.Back, back);
    Give(Skin.Fore, fore);
    Bar.SetMainBitmap(&main);
    Bar.SetBackBitmap(&back);
    Bar.SetForeBitmap(&fore);
}

} // namespace kestro
