#pragma once

#include <cstdint>

#include "platform/Rect.h"

namespace orbelune {

// One picture of an animation. Copies share the mask bytes, which stay owned by the frame array
// they were loaded into.
class AnimFrame {
public:
    AnimFrame() = default;
    AnimFrame(const AnimFrame&) = default;
    AnimFrame& operator=(const AnimFrame&) = default;
    virtual ~AnimFrame() = default;

    int width = 0;
    int height = 0;
    int maskColumns = 0;
    int maskRows = 0;
    Rect source;
    int maskOffset = 0;
    std::uint8_t* mask = nullptr;

    // Mask bytes of a loaded mask; 0 when there is none.
    int MaskSize() const { return mask ? maskColumns * maskRows : 0; }
};

}  // namespace orbelune
