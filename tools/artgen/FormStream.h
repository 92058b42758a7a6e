// The demo's main form as a form tree, written in the framework's form-file
// layout by the framework's own writer: the objects, their stored properties
// and the pictures as Data blocks.
#pragma once

#include "platform/vcl/BmpCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// A picture as a bitmap property's Data: the 32-bit little-endian byte count
// of the BMP file, then the file.
std::vector<std::uint8_t> BitmapData(const vcl::bmp::Image& image);

// The whole form file of Form1 (TForm1) with the artwork in it, CRLF line
// ends.
std::string Unit1Form();

} // namespace artgen
