#pragma once

namespace orbelune {

// The keys the window messages carry.
enum class VirtualKey {
    kOther,
    kUp,
    kDown,
    kLeft,  // a key bound to steering left (the game ignores it; the pause menu changes a value)
    kRight,
    kSpace,
    kReturn,
    kEscape,
    kPause,       // P or Pause, as bound
    kStart,       // a controller's pause button: Enter in the menu, pause in a game
    kScreenshot,  // F12
    kFaster,      // F: a replay at four times the speed, or at its own again
};

struct Message {
    // kToggleFullscreen: Alt+Enter, which the shell acts on and the game never sees.
    // kPadButton: a controller button that means no key (A, X, the d-pad's left and right, ...):
    // only the pause menu uses it.
    enum Kind { kKeyDown, kActivate, kClose, kControllerLost, kToggleFullscreen, kPadButton };
    Kind kind = kKeyDown;
    VirtualKey key = VirtualKey::kOther;  // kKeyDown
    bool active = false;                  // kActivate: true when the window became active
    // The key or button itself, so that the pause menu can bind it: SDL's scan code of a
    // keyboard key-down, SDL's number of a controller button; -1 when the message has none.
    int scanCode = -1;
    int padButton = -1;
};

}  // namespace orbelune
