/*
 * Holds the playback state of one animation, which its owner steps once per tick and may restart.
 */
#pragma once

#include <filesystem>

#include "data/AnimFrame.h"
#include "data/FrameList.h"
#include "data/ReadResult.h"
#include "gfx/Display.h"

namespace orbelune {

// A one-shot animation drawn where each step says; the boss explosion.
class AnimatedEffect {
public:
    AnimatedEffect() = default;
    AnimatedEffect(const AnimatedEffect&) = delete;
    AnimatedEffect& operator=(const AnimatedEffect&) = delete;
    virtual ~AnimatedEffect() = default;

    void LoadPicture(const std::filesystem::path& path, SurfaceSlot slot, ColourRef colourKey);
    ReadResult Load(const std::filesystem::path& path);
    bool Step(int x, int y);
    void Restart();
    void Release();

    int x = 0;
    int y = 0;
    SurfaceSlot slot = 0;
    AnimFrame current;
    int tick = 0;
    int advance = 0;
    // Drops to 0 when the frame list runs out; only Restart raises it again.
    int live = 1;
    // Not owned. While null, loading and drawing are skipped but ticks still count.
    Display* display = nullptr;
    AnimFrame loadFrame;
    FrameList frames;
};

}  // namespace orbelune
