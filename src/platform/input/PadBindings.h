#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace orbelune {

// Which controller buttons (SDL's numbers, by SDL's names in the settings file) fire and pause.
// The d-pad and the left stick always steer, and Back is Escape unless it is bound to pause.
struct PadBindings {
    enum Action { kFire, kPause, kActionCount };
    // At most this many buttons per action, as for keys.
    static constexpr std::size_t kMaxButtons = 8;

    // SDL's numbers of the buttons the game names (SDL_GameControllerButton).
    static constexpr int kA = 0;
    static constexpr int kB = 1;
    static constexpr int kBack = 4;
    static constexpr int kStart = 6;
    static constexpr int kDpadUp = 11;
    static constexpr int kDpadDown = 12;
    static constexpr int kDpadLeft = 13;
    static constexpr int kDpadRight = 14;

    std::array<std::vector<int>, kActionCount> buttons;

    // The controller as it has always been: A and B fire, Start pauses.
    static PadBindings Defaults();
    bool Has(Action action, int button) const;
    static bool IsDpad(int button) { return button >= kDpadUp && button <= kDpadRight; }
};

// The settings file's name of an action: "fire", "pause".
const char* PadActionName(PadBindings::Action action);

}  // namespace orbelune
