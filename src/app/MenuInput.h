#pragma once

#include "platform/input/Message.h"

namespace orbelune {

// What a window message asks of the pause menu.
struct MenuInput {
    enum Kind {
        kNone,
        kUp,
        kDown,
        kLeft,  // change the chosen value
        kRight,
        kEnter,  // use the chosen entry
        kBack,   // a page back (on the top page: go on playing)
        kPause,  // the pause key: go on playing
        kKey,    // a key to bind: `code` is its SDL scan code
        kButton  // a controller button to bind: `code` is SDL's number of it
    };
    Kind kind = kNone;
    int code = -1;
};

// The keyboard as bound (menu up and down, left and right steering, Enter, Escape, pause) and the
// controller's fixed menu buttons: the d-pad chooses and changes, A uses, B goes back, the pause
// button goes on playing. While the menu waits for a key to bind (`waiting`), every key and button
// is one to bind but Escape (or the controller's Back), which cancels.
MenuInput MenuInputFrom(const Message& message, bool waiting);

}  // namespace orbelune
