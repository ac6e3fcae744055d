// The desktop icon, drawn from the ship's own picture.
#include "ArtIcons.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtParts.h"

namespace assetgen {

namespace {

// One icon pixel: colour and coverage (0..1).
struct Rgba {
    // The defaults are a fully transparent pixel: Badge returns it outside the disc, and DrawIcon
    // starts its sums from it.
    double r = 0, g = 0, b = 0, a = 0;
};

// Samples per icon pixel along each axis: the ship's hard pixels are averaged, so small icons
// stay smooth and large ones stay crisp.
constexpr int kSamples = 8;

// The badge: a disc in the colours of the mouth stage, lit from the top left, with a rim.
Rgba Badge(double x, double y, int size) {
    const double c = size / 2.0;
    const double radius = size * 0.48;
    const double d = std::hypot(x - c, y - c);
    if (d > radius) {
        return {};
    }
    const double light =
        std::clamp(1.0 - std::hypot(x - size * 0.35, y - size * 0.3) / size, 0.0, 1.0);
    // The rim is size / 24 wide but at least one pixel: 1 at size 16, where the division gives
    // 0.67, and about 10.7 at size 256.
    const bool rim = d > radius - std::max(1.0, size / 24.0);
    const Colour inner = Mix(Rgb(70, 14, 30), Rgb(176, 64, 88), light);
    const Colour colour = rim ? Rgb(236, 190, 170) : inner;
    return {Red(colour) / 255.0, Green(colour) / 255.0, Blue(colour) / 255.0, 1.0};
}

// Takes 64 samples for each icon pixel, puts the ship over the badge at each one and averages
// them. The result is row by row, four bytes a pixel, with colour not multiplied by alpha.
std::vector<std::uint8_t> DrawIcon(int size) {
    const Canvas ship = ShipPicture();
    // The ship spans 86 % of the badge, centred, its nose to the right.
    const double scale = size * 0.86 / ship.Width();
    const double left = (size - ship.Width() * scale) / 2.0;
    const double top = (size - ship.Height() * scale) / 2.0;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double x = px + (sx + 0.5) / kSamples;
                    const double y = py + (sy + 0.5) / kSamples;
                    Rgba p = Badge(x, y, size);
                    // floor sends a sample just left of or above the ship to -1, which Inside
                    // rejects; a plain cast would give 0 and smear the first column or row.
                    const int shipX = static_cast<int>(std::floor((x - left) / scale));
                    const int shipY = static_cast<int>(std::floor((y - top) / scale));
                    if (ship.Inside(shipX, shipY) && ship.At(shipX, shipY) != kYellowKey) {
                        const Colour c = ship.At(shipX, shipY);
                        p = {Red(c) / 255.0, Green(c) / 255.0, Blue(c) / 255.0, 1.0};
                    }
                    // Colour is weighted by coverage and divided by it again below, so empty
                    // samples do not darken the edge. A pixel with 32 of 64 samples covered keeps
                    // its full colour and gets alpha 128.
                    sum.r += p.r * p.a;
                    sum.g += p.g * p.a;
                    sum.b += p.b * p.a;
                    sum.a += p.a;
                }
            }
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            // An uncovered pixel keeps the zero bytes the vector was created with, and the
            // division by zero is avoided.
            if (sum.a > 0) {
                out[0] = static_cast<std::uint8_t>(std::lround(sum.r / sum.a * 255));
                out[1] = static_cast<std::uint8_t>(std::lround(sum.g / sum.a * 255));
                out[2] = static_cast<std::uint8_t>(std::lround(sum.b / sum.a * 255));
                out[3] =
                    static_cast<std::uint8_t>(std::lround(sum.a / (kSamples * kSamples) * 255));
            }
        }
    }
    return rgba;
}

void WritePng(const std::vector<std::uint8_t>& rgba, int size, const std::filesystem::path& file) {
    // libpng expects the structure to be zeroed and the version set before the call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    // The first 0 turns off conversion to 8 bits, and the second is the row stride, meaning
    // tightly packed rows. A zero result is a failure.
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

}  // namespace

// Missing folders are created first. An exception ends the loop, and the sizes already written
// stay on disk.
void WriteIcons(const std::filesystem::path& root) {
    for (const int size : kIconSizes) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path apps = root / "hicolor" / folder / "apps";
        std::filesystem::create_directories(apps);
        WritePng(DrawIcon(size), size, apps / (std::string(kIconName) + ".png"));
    }
}

}  // namespace assetgen
