// The pictures a sheet is drawn from, read from files and checked against
// what the bars need of them, with a message a skin author can act on.
#pragma once

#include <QPixmap>
#include <QString>

namespace skinsheet {

// A picture at scale 1, and the one the scale-2 column uses: its NAME@2x
// file as a picture of devicePixelRatio 2 where there is one, else the
// scale-1 picture itself.
struct Picture {
    QString Path;
    QPixmap One;
    QPixmap Two;
    QString TwoPath; // empty when there is no @2x file
};

// What a picture is to the bars, for the checks each kind gets.
enum class PictureRole {
    Skin,    // KestroProgressWidget's images: two stacked, capped by the margin
    Pattern, // a stripe pattern, tiled: any size
    Frame,   // KestroAniProgressWidget's frame, capped by the margin
};

struct LoadResult {
    Picture Pic;
    QString Error; // empty when the picture is fit
};

// NAME@2x.EXT for NAME.EXT (the last suffix only, as Qt's image readers
// look it up); NAME@2x for a name without one.
QString TwiceName(const QString& Path);

// Reads Path and its @2x file and checks them for Role with Margin. A capped
// picture must be wider than 2 x Margin: the bar clamps a margin to half the
// picture's width, and at exactly half no middle column is left to stretch.
LoadResult LoadPicture(const QString& Path, PictureRole Role, int Margin);

} // namespace skinsheet
