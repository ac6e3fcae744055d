/*
 * Turns an RGB565 frame into 32-bit pixels at the size and position of a placement, taking the
 * nearest source pixel up or to the left. Scale walks the target rows, maps each to a source row
 * and either copies the previous target row or has ScaleRow produce a new one. ScaleRow picks the
 * cheapest way for the ratio of the widths. The channel order is a template parameter, so it is
 * chosen once per row and not per pixel.
 */
#include "FrameScaler.h"

#include <algorithm>
#include <cstring>

#include "platform/image/Surface.h"

namespace orbelune {

namespace {

using Wide16 = std::uint16_t __attribute__((vector_size(16)));
using Wide32 = std::uint32_t __attribute__((vector_size(32)));

// Handles the pixels left over after the groups of eight, so it must give the same colours as
// Convert8, or the last columns of a row would differ from the rest.
template <bool RedLow>
std::uint32_t Convert1(std::uint16_t p) {
    return RedLow ? Rgb565ToXbgr8888(p) : Rgb565ToXrgb8888(p);
}

// Written through a reference: a wide vector passed by value would tie the code to one ABI.
template <bool RedLow>
void Convert8(const std::uint16_t* in, Wide32& out) {
    // Copied with memcpy because a row pointer need not be aligned for a vector load.
    Wide16 p16;
    std::memcpy(&p16, in, sizeof p16);
    const Wide32 p = __builtin_convertvector(p16, Wide32);
    const Wide32 r = (p >> 11) & 31;
    const Wide32 g = (p >> 5) & 63;
    const Wide32 b = p & 31;
    // The top bits are repeated in the low ones so that the full range is reached: 31 becomes 248
    // + 7 = 255, where a plain shift would stop at 248. Green does the same from six bits.
    const Wide32 r8 = r << 3 | r >> 2;
    const Wide32 b8 = b << 3 | b >> 2;
    const Wide32 opaque = Wide32{} + (RedLow ? 0xFF000000u : 0u);
    out = opaque | ((RedLow ? b8 : r8) << 16) | ((g << 2 | g >> 4) << 8) | (RedLow ? r8 : b8);
}

// x1: eight pixels at a time.
template <bool RedLow>
void ConvertPixels(std::uint32_t* __restrict out, const std::uint16_t* __restrict in, int w) {
    int x = 0;
    // A width of 13 takes one group of eight and leaves five for the loop below; nothing past w is
    // read or written.
    for (; x + 8 <= w; x += 8) {
        Wide32 v;
        Convert8<RedLow>(in + x, v);
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < w; ++x) {
        out[x] = Convert1<RedLow>(in[x]);
    }
}

// x2: eight pixels converted and each stored twice, sixteen out. The doubling works on
// four-lane halves, which every x86-64 and WebAssembly SIMD unit shuffles in one step.
template <bool RedLow>
void ConvertDoubled(std::uint32_t* __restrict out, const std::uint16_t* __restrict in, int w) {
    using Quad = std::uint32_t __attribute__((vector_size(16)));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        Wide32 v;
        Convert8<RedLow>(in + x, v);
        Quad half[2];
        std::memcpy(half, &v, sizeof v);
        // Lanes 0 to 3 of a half become 0 0 1 1 and 2 2 3 3, so the four quads in order hold
        // sixteen pixels from left to right.
        const Quad q[4] = {
            __builtin_shufflevector(half[0], half[0], 0, 0, 1, 1),
            __builtin_shufflevector(half[0], half[0], 2, 2, 3, 3),
            __builtin_shufflevector(half[1], half[1], 0, 0, 1, 1),
            __builtin_shufflevector(half[1], half[1], 2, 2, 3, 3),
        };
        std::memcpy(out + 2 * x, q, sizeof q);
    }
    for (; x < w; ++x) {
        out[2 * x] = out[2 * x + 1] = Convert1<RedLow>(in[x]);
    }
}

// Any other whole number: each converted pixel repeated k times.
void Widen(std::uint32_t* __restrict out, const std::uint32_t* __restrict in, int w, int k) {
    for (int x = 0; x < w; ++x) {
        std::fill_n(out + static_cast<std::ptrdiff_t>(x) * k, k, in[x]);
    }
}

}  // namespace

// Here out must have room for dw pixels. From a width of 640, 640 and 1280 are converted straight
// into the target, 1920 repeats each pixel three times, and 1000 goes through the column table.
template <bool RedLow>
void FrameScaler::ScaleRow(std::uint32_t* out, const std::uint16_t* in, int w, int dw) {
    if (dw == w) {
        ConvertPixels<RedLow>(out, in, w);
        return;
    }
    if (dw == 2 * w) {
        ConvertDoubled<RedLow>(out, in, w);
        return;
    }
    // The other widths convert the source row into this buffer first, so a pixel that is shown
    // several times is still converted once.
    row_.resize(static_cast<std::size_t>(w));
    ConvertPixels<RedLow>(row_.data(), in, w);
    if (dw % w == 0) {
        Widen(out, row_.data(), w, dw / w);
        return;
    }
    for (int x = 0; x < dw; ++x) {
        out[x] = row_[static_cast<std::size_t>(sourceColumn_[static_cast<std::size_t>(x)])];
    }
}

// Writes only the placed rectangle and leaves the borders around it as they were. Nothing is
// clipped, so the rectangle must lie within the target.
void FrameScaler::Scale(const Surface& frame, std::uint8_t* target, int pitch, Placement placed,
                        bool redLow) {
    const int w = frame.Width();
    const int h = frame.Height();
    const int dw = placed.w;
    const int dh = placed.h;
    // Also keeps the divisions and the remainder further on from dividing by zero.
    if (w < 1 || h < 1 || dw < 1 || dh < 1) {
        return;
    }
    if (static_cast<int>(sourceColumn_.size()) != dw) {
        sourceColumn_.resize(static_cast<std::size_t>(dw));
        for (int x = 0; x < dw; ++x) {
            sourceColumn_[static_cast<std::size_t>(x)] =
                static_cast<int>(static_cast<long long>(x) * w / dw);
        }
    }
    const std::uint32_t* last = nullptr;
    int lastSource = -1;
    for (int y = 0; y < dh; ++y) {
        // Rounds down, so the result stays below h and never decreases; equal source rows are
        // therefore neighbours, and comparing with the last one is enough. From 480 to 720, target
        // rows 0, 1, 2 and 3 take source rows 0, 0, 1 and 2.
        const int sy = static_cast<int>(static_cast<long long>(y) * h / dh);
        // The pitch counts bytes, so it is applied before the cast, while placed.x counts pixels
        // and is added after it.
        auto* out = reinterpret_cast<std::uint32_t*>(
                        target + static_cast<std::ptrdiff_t>(placed.y + y) * pitch) +
                    placed.x;
        if (sy == lastSource) {
            std::memcpy(out, last, static_cast<std::size_t>(dw) * 4);
            continue;
        }
        if (redLow) {
            ScaleRow<true>(out, frame.Row(sy), w, dw);
        } else {
            ScaleRow<false>(out, frame.Row(sy), w, dw);
        }
        lastSource = sy;
        // Points into the target itself, so a repeated row is read back from there.
        last = out;
    }
}

}  // namespace orbelune
