// Crafted pictures for the Qt Quick tests, each column group in its own
// colour so that a wrong slice, a wrong end or a wrong half shows at once:
//   "progress"  two stacked 20x10 images (track above, fill below), each
//               with a 3-column left cap, a middle and a 3-column right cap
//   "main", "back"  4x4 stripe patterns of two colours each
//   "fore"      a 20x10 frame: opaque caps of 3 columns, a clear middle
//   "holed"     the stacked images of "progress" with the top and bottom
//               rows of each clear, so what lies beneath shows there
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>

namespace quickskins {

inline constexpr int kCap = 3;
inline constexpr QRgb kTrackLeft = 0xFF'c0'00'00, kTrackMiddle = 0xFF'00'a0'00,
                      kTrackRight = 0xFF'00'00'c0, kFillLeft = 0xFF'f0'f0'00,
                      kFillMiddle = 0xFF'00'e0'e0, kFillRight = 0xFF'e0'00'e0;

QStringList Names();
// The named picture; a null image for an unknown name.
QImage Skin(const QString& Name);

} // namespace quickskins
