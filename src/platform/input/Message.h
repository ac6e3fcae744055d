#pragma once

namespace orbelune {

// The keys the window messages carry.
enum class VirtualKey {
    kOther,
    kUp,
    kDown,
    kLeft,
    kRight,
    kSpace,
    kReturn,
    kEscape,
    kPause,       // P or Pause, as bound
    kStart,       // a controller's Start: Enter in the menu, pause in a game
    kScreenshot,  // F12
    kFaster,      // F: a replay at four times the speed, or at its own again
};

struct Message {
    // kToggleFullscreen: Alt+Enter, which the shell acts on and the game never sees.
    enum Kind { kKeyDown, kActivate, kClose, kControllerLost, kToggleFullscreen };
    Kind kind = kKeyDown;
    VirtualKey key = VirtualKey::kOther;  // kKeyDown
    bool active = false;                  // kActivate: true when the window became active
};

}  // namespace orbelune
