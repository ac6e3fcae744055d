/*
 * Builds the default controller bindings, looks buttons up in them and names the actions, with an
 * Action's value as the index into both the button lists and the names.
 */
#include "platform/input/PadBindings.h"

#include <SDL.h>

#include <algorithm>

namespace orbelune {

// The header repeats SDL's numbers without including SDL, so a mismatch has to stop the build
// here.
static_assert(PadBindings::kA == SDL_CONTROLLER_BUTTON_A &&
              PadBindings::kB == SDL_CONTROLLER_BUTTON_B &&
              PadBindings::kBack == SDL_CONTROLLER_BUTTON_BACK &&
              PadBindings::kStart == SDL_CONTROLLER_BUTTON_START &&
              PadBindings::kDpadUp == SDL_CONTROLLER_BUTTON_DPAD_UP &&
              PadBindings::kDpadDown == SDL_CONTROLLER_BUTTON_DPAD_DOWN &&
              PadBindings::kDpadLeft == SDL_CONTROLLER_BUTTON_DPAD_LEFT &&
              PadBindings::kDpadRight == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

PadBindings PadBindings::Defaults() {
    PadBindings b;
    b.buttons[kFire] = {kA, kB};
    b.buttons[kPause] = {kStart};
    return b;
}

bool PadBindings::Has(Action action, int button) const {
    const std::vector<int>& b = buttons[action];
    return std::find(b.begin(), b.end(), button) != b.end();
}

const char* PadActionName(PadBindings::Action action) {
    // In Action's order; kActionCount is no action and would index past the end.
    static constexpr const char* kNames[PadBindings::kActionCount] = {"fire", "pause"};
    return kNames[action];
}

}  // namespace orbelune
