#include "platform/image/PngReader.h"

#include <png.h>

namespace orbelune {

namespace {

// Frees what libpng holds for a read, on every way out; libpng frees it itself when a read
// finishes or fails, and freeing it again does nothing.
class PngImageFree {
public:
    explicit PngImageFree(png_image& image) : image_(image) {}
    PngImageFree(const PngImageFree&) = delete;
    PngImageFree& operator=(const PngImageFree&) = delete;
    ~PngImageFree() { png_image_free(&image_); }

private:
    png_image& image_;
};

}  // namespace

bool ReadPng(const std::filesystem::path& file, int maxSide, ArgbPicture& out) {
    out = ArgbPicture{};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const PngImageFree freeImage(image);
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        return false;
    }
    const auto side = static_cast<png_uint_32>(maxSide);
    if (image.width == 0 || image.height == 0 || image.width > side || image.height > side) {
        return false;
    }
    // Memory order B, G, R, A is 0xAARRGGBB on a little-endian machine; BGRA is picked to match
    // the host's order whichever it is.
    constexpr std::uint32_t kProbe = 1;
    const bool littleEndian = *reinterpret_cast<const std::uint8_t*>(&kProbe) == 1;
    image.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace orbelune
