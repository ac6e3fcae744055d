#pragma once

#include <cstdint>
#include <vector>

#include "platform/Placement.h"

namespace orbelune {

class Surface;

// 8-bit channels from the 5-6-5 pixel, the low bits filled from the high ones so white stays
// white.
constexpr std::uint32_t Rgb565ToXrgb8888(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 31;
    const std::uint32_t g = (p >> 5) & 63;
    const std::uint32_t b = p & 31;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// Nearest-neighbour scale of an RGB565 frame into an XRGB8888 window surface. Each distinct
// source row is converted once; rows that repeat it are copied. Whole-number widths (x1, x2,
// xN) convert and widen in wide registers; other widths pick columns from a table.
class FrameScaler {
public:
    FrameScaler() = default;
    virtual ~FrameScaler() = default;

    // `target` is the window surface's first pixel, `pitch` its row length in bytes.
    void Scale(const Surface& frame, std::uint8_t* target, int pitch, Placement placed);

private:
    void ScaleRow(std::uint32_t* out, const std::uint16_t* in, int w, int dw);

    std::vector<int> sourceColumn_;
    std::vector<std::uint32_t> row_;
};

}  // namespace orbelune
