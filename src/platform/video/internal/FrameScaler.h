#pragma once

#include <cstdint>
#include <vector>

#include "Placement.h"
#include "platform/image/Surface.h"

namespace orbelune {

// The same channels in a browser canvas's byte order (R, G, B, then an opaque A).
constexpr std::uint32_t Rgb565ToXbgr8888(std::uint16_t p) {
    const std::uint32_t rgb = Rgb565ToXrgb8888(p);
    return 0xFF000000u | (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

// Nearest-neighbour scale of an RGB565 frame into an XRGB8888 window surface (or, with
// `redLow`, the XBGR8888 of a browser canvas, opaque). Each distinct
// source row is converted once; rows that repeat it are copied. Whole-number widths (x1, x2,
// xN) convert and widen in wide registers; other widths pick columns from a table.
class FrameScaler {
public:
    FrameScaler() = default;
    virtual ~FrameScaler() = default;

    // `target` is the window surface's first pixel, `pitch` its row length in bytes.
    void Scale(const Surface& frame, std::uint8_t* target, int pitch, Placement placed,
               bool redLow = false);

private:
    template <bool RedLow>
    void ScaleRow(std::uint32_t* out, const std::uint16_t* in, int w, int dw);

    std::vector<int> sourceColumn_;
    std::vector<std::uint32_t> row_;
};

}  // namespace orbelune
