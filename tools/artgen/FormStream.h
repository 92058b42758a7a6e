// The demo's main form as text in the framework's form-file layout: the
// objects, their stored properties and the pictures as Data blocks.
#pragma once

#include "platform/vcl/BmpCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// Line end of the written form, the framework's own.
inline constexpr const char* kFormLineEnd = "\r\n";

// A picture as a bitmap property's Data: the 32-bit little-endian byte count
// of the BMP file, then the file.
std::vector<std::uint8_t> BitmapData(const vcl::bmp::Image& image);

// `Name.Data = {` followed by the bytes as upper-case hex, 32 bytes (64
// digits) a line, each line indented by `indent` + 2 spaces, the closing
// brace right after the last digit.
std::string HexProperty(const std::string& name, const std::vector<std::uint8_t>& bytes,
                        int indent);

// The whole form file of Form1 (TForm1) with the artwork in it.
std::string Unit1Form();

} // namespace artgen
