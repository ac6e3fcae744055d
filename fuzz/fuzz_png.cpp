// PNG files (the window's icon): the reader on a file of the bytes, at the icon's largest side.
#include <cstdlib>

#include "FuzzInput.h"
#include "platform/image/PngReader.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ArgbPicture picture;
    const bool read = ReadPng(fuzz::WriteInput(data, size, ".png"), 256, picture);
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
    // A picture read is within the side and holds every pixel; a refusal leaves nothing.
    if (read ? picture.width < 1 || picture.height < 1 || picture.width > 256 ||
                   picture.height > 256 || picture.pixels.size() != pixels
             : picture.width != 0 || picture.height != 0 || !picture.pixels.empty()) {
        std::abort();
    }
    return 0;
}
