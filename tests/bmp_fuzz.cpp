// Fuzz target for the BMP reader: any input either raises vcl::Exception or
// gives an image that writes and reads back to the same pixels.
#include "platform/vcl/BmpCodec.h"
#include "platform/vcl/SysUtils.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vcl::bmp::Image image;
    try {
        image = vcl::bmp::Decode(data, size);
    } catch (const vcl::Exception&) {
        return 0;
    }
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != expected) std::abort();
    const auto file = vcl::bmp::Encode(image);
    const vcl::bmp::Image back = vcl::bmp::Decode(file.data(), file.size());
    if (back.width != image.width || back.height != image.height ||
        back.bitsPerPixel != image.bitsPerPixel || back.pixels != image.pixels)
        std::abort();
    return 0;
}
