// The built-in skins' pictures, drawn in code at any whole density: every
// picture is a shape given in logical pixels and sampled at each device
// pixel, so a 2x picture has its own detail (anti-aliased edges and
// corners, hairlines one device pixel thick) rather than enlarged 1x
// pixels. At 1x the demo window's three looks are the demo's own artwork.
#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace skingen {

// One picture file of the set: File is its name without the extension
// ("capsule", "stripes-main"); the 2x file is File + "@2x".
struct SkinPicture {
    QString File;
    // Draws the picture at Scale device pixels per logical pixel: an image
    // exactly Scale times the logical size, premultiplied ARGB (or RGB32
    // for the opaque pattern tiles).
    QImage (*Draw)(int Scale);
};

// Every picture the built-in skins use.
const std::vector<SkinPicture>& SkinPictures();

} // namespace skingen
