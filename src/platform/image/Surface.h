#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/image/Rect.h"

namespace orbelune {

// An RGB565 picture in memory. Rows run top-down; the pitch is in bytes.
class Surface {
public:
    Surface(int width, int height);
    // Copies are whole-block copies of the pixels.
    Surface(const Surface& other);
    Surface& operator=(const Surface& other);
    Surface(Surface&&) noexcept = default;
    Surface& operator=(Surface&&) noexcept = default;
    virtual ~Surface() = default;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Pitch() const { return width_ * 2; }
    std::uint16_t* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const std::uint16_t* Row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * width_;
    }
    std::uint16_t* Pixels() { return pixels_.data(); }
    const std::uint16_t* Pixels() const { return pixels_.data(); }
    std::uint16_t Pixel(int x, int y) const { return Row(y)[x]; }
    void SetPixel(int x, int y, std::uint16_t v) { Row(y)[x] = v; }

    // Source colour key: pixels equal to it are skipped by a keyed blit.
    std::optional<std::uint16_t> colourKey;

    void Fill(std::uint16_t value);

private:
    int width_;
    int height_;
    std::vector<std::uint16_t> pixels_;
};

// Both blits refuse (draw nothing, return false) a source rectangle that is empty, inverted or
// not wholly inside the source, or a destination that is not wholly inside the target, as a
// hardware blitter does.
bool BlitOpaque(Surface& target, int x, int y, const Surface& source, const Rect& rect);
// Skips source pixels equal to source.colourKey; without a key it is an opaque blit.
bool BlitKeyed(Surface& target, int x, int y, const Surface& source, const Rect& rect);

// Fills the part of the rectangle at x, y of w x h pixels that lies on the surface.
void FillRect(Surface& target, int x, int y, int w, int h, std::uint16_t colour);

// 8-bit channels to the 5-6-5 pixel a 16-bit display stores (low bits dropped).
constexpr std::uint16_t Rgb565(unsigned r, unsigned g, unsigned b) {
    return static_cast<std::uint16_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | (b >> 3));
}

// 8-bit channels from the 5-6-5 pixel, the low bits filled from the high ones so white stays
// white.
constexpr std::uint32_t Rgb565ToXrgb8888(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 31;
    const std::uint32_t g = (p >> 5) & 63;
    const std::uint32_t b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

}  // namespace orbelune
