#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orbelune {

class Surface;

struct VideoOptions {
    bool headless = false;      // SDL's dummy driver: nothing on screen
    bool fullscreen = true;     // 640 x 480 scaled to the desktop, aspect kept
    int scale = 0;              // window scale when windowed; 0: the largest that fits
    bool integerScale = false;  // full screen at the largest whole-number scale
    bool fast = false;          // no present cap
};

// The one window and the way a 640 x 480 RGB565 frame reaches it.
class Video {
public:
    explicit Video(VideoOptions options);
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    virtual ~Video();

    bool Open(const std::string& title);
    // Prepares presenting frames of this size; false when it cannot.
    bool SetMode(int width, int height);
    // Shows the frame at once. Paced by presents, it then waits so that there are at most 60
    // presents per second, unless fast. Headless, nothing is converted.
    void Present(const Surface& frame);
    // Whether the frames being presented are paced by their presents (menus, credits: the
    // default) or pace themselves (game frames, 18 ms each from their own start).
    void PaceByPresents(bool paced);
    void Hide();
    // The window's icon, from 0xAARRGGBB pixels rows top-down; ignored without a window.
    void SetIcon(int width, int height, const std::vector<std::uint32_t>& argb);
    void ToggleFullscreen();
    // The window's scale when windowed (below 1: the largest that fits the desktop), applied at
    // once to a window that is not full screen.
    void SetWindowScale(int scale);
    // Full screen at the largest whole-number scale, from the next present.
    void SetIntegerScale(bool on);
    // The one message box; the text also goes to standard error, since a box cannot show
    // without a display.
    void ShowMessage(const std::string& text, const std::string& caption);
    // Destroys the window; runs onDestroy first, as destroying a window runs its shutdown.
    void Destroy();
    bool IsOpen() const;

    // SDL's id of the window (0 when there is none), for the event pump.
    std::uint32_t WindowId() const;
    bool IsFullscreen() const;
    // True when frames are scaled by the GPU; false on the window surface path (see
    // docs/platform.md for the rule that picks it).
    bool HardwarePresent() const;

    std::function<void()> onDestroy;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace orbelune
