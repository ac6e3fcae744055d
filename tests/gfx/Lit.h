#pragma once

#include <cstdint>

#include "platform/image/Surface.h"

namespace orbelune::test {

// How many pixels of the surface are `colour`.
inline int Lit(const Surface& s, std::uint16_t colour) {
    int n = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            n += s.Pixel(x, y) == colour;
        }
    }
    return n;
}

}  // namespace orbelune::test
