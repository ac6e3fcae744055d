#include "platform/image/Surface.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace orbelune {

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// The vector's own copy would construct pixel by pixel through the allocator: ten times a
// memcpy for a full-screen picture.
Surface::Surface(const Surface& other)
    : colourKey(other.colourKey),
      width_(other.width_),
      height_(other.height_),
      pixels_(other.pixels_.size()) {
    std::memcpy(pixels_.data(), other.pixels_.data(), pixels_.size() * sizeof(std::uint16_t));
}

// A copy into a surface of the same size keeps its block: no new mapping, no page faults.
Surface& Surface::operator=(const Surface& other) {
    if (this == &other) {
        return *this;
    }
    if (pixels_.size() != other.pixels_.size()) {
        Surface copy(other);
        *this = std::move(copy);
        return *this;
    }
    width_ = other.width_;
    height_ = other.height_;
    colourKey = other.colourKey;
    std::memcpy(pixels_.data(), other.pixels_.data(), pixels_.size() * sizeof(std::uint16_t));
    return *this;
}

namespace {

// Eight pixels at a time: GCC and clang turn these into plain SIMD without -ftree-vectorize.
using Pixels8 = std::uint16_t __attribute__((vector_size(16)));

Pixels8 Load8(const std::uint16_t* p) {
    Pixels8 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store8(std::uint16_t* p, Pixels8 v) {
    std::memcpy(p, &v, sizeof v);
}

using Pixels16 = std::uint16_t __attribute__((vector_size(32)));

// On x86-64 the row is built for AVX2 and for the baseline, and the one the processor has is
// chosen when the program loads; other machines (WebAssembly among them) have one build.
#if defined(__x86_64__)
#define ORBELUNE_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ORBELUNE_CLONES
#endif

// One row of a keyed blit, branch-free: a random mix of keyed pixels costs nothing extra.
ORBELUNE_CLONES void KeyedRow(std::uint16_t* __restrict out, const std::uint16_t* __restrict in,
                              int w, std::uint16_t key) {
    const Pixels16 wide = Pixels16{} + key;
    int i = 0;
    auto step = [&](int at) {
        Pixels16 src;
        Pixels16 dst;
        std::memcpy(&src, in + at, sizeof src);
        std::memcpy(&dst, out + at, sizeof dst);
        const Pixels16 keep = reinterpret_cast<Pixels16>(src == wide);
        dst = (dst & keep) | (src & ~keep);
        std::memcpy(out + at, &dst, sizeof dst);
    };
    for (; i + 32 <= w; i += 32) {
        step(i);
        step(i + 16);
    }
    for (; i + 16 <= w; i += 16) {
        step(i);
    }
    const Pixels8 keys = Pixels8{} + key;
    for (; i + 8 <= w; i += 8) {
        const Pixels8 s = Load8(in + i);
        const Pixels8 keep = reinterpret_cast<Pixels8>(s == keys);
        Store8(out + i, (Load8(out + i) & keep) | (s & ~keep));
    }
    for (; i < w; ++i) {
        const std::uint16_t keep = static_cast<std::uint16_t>(-static_cast<int>(in[i] == key));
        out[i] = static_cast<std::uint16_t>((out[i] & keep) | (in[i] & ~keep));
    }
}

}  // namespace

void Surface::Fill(std::uint16_t value) {
    if ((value >> 8) == (value & 0xFF)) {
        std::memset(pixels_.data(), value & 0xFF, pixels_.size() * 2);
        return;
    }
    const Pixels8 v = Pixels8{} + value;
    std::size_t i = 0;
    for (; i + 8 <= pixels_.size(); i += 8) {
        Store8(pixels_.data() + i, v);
    }
    std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(i), pixels_.end(), value);
}

namespace {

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
    for (int row = 0; row < r.Height(); ++row) {
        KeyedRow(target.Row(y + row) + x, source.Row(r.top + row) + r.left, r.Width(), key);
    }
    return true;
}

void FillRect(Surface& target, int x, int y, int w, int h, std::uint16_t colour) {
    for (int py = std::max(0, y); py < std::min(target.Height(), y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(target.Width(), x + w); ++px) {
            target.SetPixel(px, py, colour);
        }
    }
}

}  // namespace orbelune
