// The built-in skins: ready looks a bar takes by name. They are data of the
// library, pictures drawn by tools/skingen at 1x and 2x and compiled in as
// resources; to the components they are pictures like any other. Every name
// works on both bars: KestroProgress takes the skin's two stacked images,
// KestroAniProgress its striped variant (done pattern, rest pattern, frame).
#pragma once

#include "render/BarRender.h"

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

class TKestroProgress;
class TKestroAniProgress;

namespace kestro {

// One picture at both densities: the 2x one is exactly twice the 1x one in
// device pixels, with devicePixelRatio 2, and of the same logical size.
struct SkinPicture {
    QImage At1x, At2x;
    QSize LogicalSize() const { return At1x.size(); }
};

// A skin as KestroProgress wears it.
struct ProgressSkin {
    QString Name;
    SkinPicture Images; // the track above the fill
    int Margin = 0;
    int FillStyle = 0; // TKestroProgress::EProgressStyle
};

// The same skin's striped variant, as KestroAniProgress wears it.
struct AniSkin {
    QString Name;
    SkinPicture Main, Back, Fore;
    int Margin = 0;
};

// The names, in their fixed order (the public enumeration of built-in skins
// follows it, after "none").
Q_DECL_EXPORT QStringList SkinNames();
// The skin of that name; null for an unknown or empty name.
Q_DECL_EXPORT const ProgressSkin* FindProgressSkin(const QString& Name);
Q_DECL_EXPORT const AniSkin* FindAniSkin(const QString& Name);
// What a face says when asked for a skin it does not know: the name asked
// for and the names there are.
Q_DECL_EXPORT QString UnknownSkinMessage(const QString& Name);

// Hands the skin's pictures to the component: the one place a skin's
// pictures become the component's bitmaps.
Q_DECL_EXPORT void GiveSkinPictures(const ProgressSkin& Skin, TKestroProgress& Bar);
Q_DECL_EXPORT void GiveSkinPictures(const AniSkin& Skin, TKestroAniProgress& Bar);

} // namespace kestro
