#include "game/Credits.h"

#include "sound/SoundBank.h"

namespace orbelune {

namespace {

constexpr int kStillFrames = 100;  // scrollTimer values before the scrolling starts
constexpr int kHoldFrames = 200;   // holdTimer values before the credits end

}  // namespace

void Credits::LoadPicture(const std::filesystem::path& file, SurfaceSlot s, ColourRef colourKey) {
    // Whatever the slot held goes at once, as when the picture is read now.
    if (display) {
        display->PutSlot(s, nullptr, colourKey);
    }
    unreadPicture = file;
    unreadKey = colourKey;
    slot = s;
}

void Credits::ReadPicture() {
    if (display && !unreadPicture.empty()) {
        display->LoadSlot(unreadPicture, slot, unreadKey);
    }
    unreadPicture.clear();
}

void Credits::Reset() {
    scroll = 0;
    scrollTimer = 0;
    holdTimer = 0;
}

int Credits::Frame() {
    ReadPicture();
    if (scroll + kScreenHeight < pictureHeight) {
        if (soundBank) {
            soundBank->PlayLooped(sound::kCreditsMusic);
        }
        source = Rect{0, scroll, kScreenWidth, scroll + kScreenHeight};
        if (display) {
            display->Draw(0, 0, slot, source, 0);
            display->Present();
        }
        if (scrollTimer++ > kStillFrames) {
            scroll += 1;
        }
        return 1;
    }
    // The last window of the scroll stays on screen.
    if (display) {
        display->Draw(0, 0, slot, source, 0);
        display->Present();
    }
    if (holdTimer++ > kHoldFrames) {
        if (soundBank) {
            soundBank->Stop(sound::kCreditsMusic);
        }
        return 0;
    }
    return 1;
}

}  // namespace orbelune
