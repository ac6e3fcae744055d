#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/AnimFrame.h"

namespace orbelune::testing {

// A mask holding a copy of `bytes`.
inline MaskBytes MaskOf(const std::vector<std::uint8_t>& bytes) {
    MaskBytes mask = NewMask(bytes.size());
    std::copy(bytes.begin(), bytes.end(), mask.get());
    return mask;
}

}  // namespace orbelune::testing
