/*
 * Holds 16-bit pixel images and copies rectangles between them, either whole or leaving out the
 * source's key colour. Both blits pass through the same bounds test, which refuses a rectangle
 * that does not fit instead of clipping it, so a false return means the target is untouched. A
 * keyed blit from a source without a key becomes an opaque one.
 */
#include "platform/Surface.h"

#include <algorithm>
#include <cstring>

namespace orbelune {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void Surface::Fill(std::uint16_t value) {
    std::fill(pixels_.begin(), pixels_.end(), value);
}

namespace {

// Edges may touch but not cross: a rectangle 10 wide fits a 640-wide target at x = 630, and is
// refused at 631.
bool Accepts(const Surface& target, int x, int y, const Surface& source, const Rect& r) {
    if (r.left < 0 || r.top < 0 || r.right > source.Width() || r.bottom > source.Height()) {
        return false;
    }
    if (r.right <= r.left || r.bottom <= r.top) {
        return false;
    }
    return x >= 0 && y >= 0 && x + r.Width() <= target.Width() && y + r.Height() <= target.Height();
}

}  // namespace

bool BlitOpaque(Surface& target, int x, int y, const Surface& source, const Rect& r) {
    if (!Accepts(target, x, y, source, r)) {
        return false;
    }
    const std::size_t bytes = static_cast<std::size_t>(r.Width()) * 2;
    for (int row = 0; row < r.Height(); ++row) {
        // The rows must not overlap in memory, as memcpy requires.
        std::memcpy(target.Row(y + row) + x, source.Row(r.top + row) + r.left, bytes);
    }
    return true;
}

bool BlitKeyed(Surface& target, int x, int y, const Surface& source, const Rect& r) {
    if (!source.colourKey) {
        return BlitOpaque(target, x, y, source, r);
    }
    if (!Accepts(target, x, y, source, r)) {
        return false;
    }
    const std::uint16_t key = *source.colourKey;
    const int w = r.Width();
    for (int row = 0; row < r.Height(); ++row) {
        const std::uint16_t* __restrict in = source.Row(r.top + row) + r.left;
        std::uint16_t* __restrict out = target.Row(y + row) + x;
        // A branch-free select the compiler can vectorise.
        for (int i = 0; i < w; ++i) {
            const std::uint16_t s = in[i];
            // A key pixel writes the target's own value back.
            out[i] = s == key ? out[i] : s;
        }
    }
    return true;
}

}  // namespace orbelune
