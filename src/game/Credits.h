#pragma once

#include <filesystem>

#include "gfx/Display.h"
#include "platform/image/Rect.h"

namespace orbelune {

class SoundBank;

// The tall credits picture: still, scrolling one row a frame, then held.
class Credits {
public:
    Credits() = default;
    virtual ~Credits() = default;

    void SetDisplay(Display* d) { display = d; }
    void SetSoundBank(SoundBank* s) { soundBank = s; }
    // The picture is read into slot `s` when the credits first show: the title menu, which
    // comes first, does not wait for its 1.8 MB.
    void LoadPicture(const std::filesystem::path& file, SurfaceSlot s, ColourRef colourKey);
    void SetHeight(int h) { pictureHeight = h; }
    void Reset();
    int Frame();

    SurfaceSlot slot = 0;
    // Last window drawn while scrolling; Frame() keeps drawing it unchanged through the hold.
    Rect source;
    int pictureHeight = 0;
    int scroll = 0;
    int scrollTimer = 0;
    int holdTimer = 0;
    Display* display = nullptr;
    SoundBank* soundBank = nullptr;

private:
    void ReadPicture();

    std::filesystem::path unreadPicture;  // empty once read
    ColourRef unreadKey = 0;
};

}  // namespace orbelune
