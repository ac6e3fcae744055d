#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/Rect.h"

namespace orbelune {

// Collision mask bytes, one per 8 x 8 cell. Every copy of a frame shares its frame array's
// bytes, which live as long as any copy does.
using MaskBytes = std::shared_ptr<std::uint8_t[]>;

// A mask of `cells` bytes, all 0. The bytes live in a shared vector that the mask points into
// (every standard library the game builds with, the browser's too, has this form).
inline MaskBytes NewMask(std::size_t cells) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(cells);
    return MaskBytes(bytes, bytes->data());
}

// One picture of an animation.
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
    MaskBytes mask;

    // Mask bytes of a loaded mask; 0 when there is none.
    int MaskSize() const { return mask ? maskColumns * maskRows : 0; }
};

}  // namespace orbelune
