// The program icon at the sizes a desktop's icon theme asks for, drawn from
// the one 32 x 32 picture in app/MainIcon.ico.
#pragma once

#include <QImage>

namespace packaging {

// Size x Size, premultiplied ARGB. The picture is blown up without blending
// to 256 x 256 (eight screen pixels per icon pixel) and then area-averaged
// down, so sizes that divide 256 by a whole number keep the pixel art exact
// where a pixel block fits and smaller sizes average whole blocks. A null or
// non-square source, or a size outside 1..256, gives a null image.
QImage IconAtSize(const QImage& Source, int Size);

} // namespace packaging
