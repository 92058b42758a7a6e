// The alpha byte of a picture that composes over what lies beneath: the
// render call's steps that turn the bar's paint buffer (the pictures over
// the bar's background) into a premultiplied picture with the pictures'
// coverage. Inside the library only.
#pragma once

#include "platform/vcl/Graphics.h"

#include <QRgb>

#include <cstdint>
#include <vector>

class TKestroBar;

namespace kestro {

// Clears the alpha byte of Bar's paint buffer, before the bar paints.
void ClearCoverage(TKestroBar& Bar);
// The animated bar's patterns cover what they fill in the Rows rows.
void PatternsCover(const TKestroBar& Bar, vcl::TBitmap& Buffer, int Rows, double Scale);
// True when every pixel's alpha byte is 255.
bool Covered(vcl::TBitmap& Buffer);
// The buffer's pixels, row after row, into Pixels.
void Keep(vcl::TBitmap& Buffer, std::vector<std::uint32_t>& Pixels);
// The pixels the caption changed since Before take its coverage over what
// was there; Text and Shadow are the colours it was drawn in.
void CaptionCoverage(vcl::TBitmap& Buffer, const std::vector<std::uint32_t>& Before, QRgb Text,
                     QRgb Shadow, bool Shadowed);
// Premultiplied, the background taken out; false when every pixel is
// covered (the picture is opaque).
bool Uncomposite(vcl::TBitmap& Buffer, QRgb Background);

} // namespace kestro
