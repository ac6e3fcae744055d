/*
 * Plays a frame list once: loading rewinds the list, and each step moves the effect, counts a tick
 * and draws the current frame from its slot until the list runs out.
 */
#include "gfx/AnimatedEffect.h"

#include "data/FrameRecordReader.h"

namespace orbelune {

void AnimatedEffect::LoadPicture(const std::filesystem::path& path, SurfaceSlot newSlot,
                                 ColourRef colourKey) {
    if (display != nullptr) {
        display->LoadSlot(path, newSlot, colourKey);
    }
    slot = newSlot;
}

ReadResult AnimatedEffect::Load(const std::filesystem::path& path) {
    ReadResult result = LoadFrameList(frames, loadFrame, path);
    frames.Rewind();
    return result;
}

bool AnimatedEffect::Step(int newX, int newY) {
    x = newX;
    y = newY;
    advance = 0;
    int oldTick = tick;
    tick += 1;
    // With tick starting at 0, calls one to nine see 0 to 8 and hold the frame; the tenth sees 9,
    // advances and resets the count.
    if (oldTick > 8) {
        advance = 1;
        tick = 0;
    }
    if (advance && !frames.Next(current)) {
        live = 0;
        advance = 0;
    }
    if (live && display != nullptr) {
        display->Draw(x - current.width / 2, y, slot, current.source, 1);
    }
    return live;
}

void AnimatedEffect::Restart() {
    frames.Rewind();
    tick = 0;
    current = AnimFrame{};
    live = 1;
}

void AnimatedEffect::Release() {
    frames.Clear();
}

}  // namespace orbelune
