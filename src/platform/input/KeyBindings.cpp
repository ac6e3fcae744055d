/*
 * Supplies the default scan codes of each action, tests whether a key is bound to an action, and
 * gives each action its text name.
 */
#include "platform/input/KeyBindings.h"

#include <SDL.h>

#include <algorithm>

namespace orbelune {

KeyBindings KeyBindings::Defaults() {
    KeyBindings b;
    b.keys[kLeft] = {SDL_SCANCODE_LEFT, SDL_SCANCODE_KP_4};
    b.keys[kRight] = {SDL_SCANCODE_RIGHT, SDL_SCANCODE_KP_6};
    b.keys[kUp] = {SDL_SCANCODE_UP, SDL_SCANCODE_KP_8};
    b.keys[kDown] = {SDL_SCANCODE_DOWN, SDL_SCANCODE_KP_2};
    b.keys[kFire] = {SDL_SCANCODE_SPACE};
    // The arrows stand under steering and menu actions alike, so one key can answer to several
    // actions.
    b.keys[kMenuUp] = {SDL_SCANCODE_UP};
    b.keys[kMenuDown] = {SDL_SCANCODE_DOWN};
    b.keys[kMenuEnter] = {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    b.keys[kEscape] = {SDL_SCANCODE_ESCAPE};
    b.keys[kPause] = {SDL_SCANCODE_P, SDL_SCANCODE_PAUSE};
    return b;
}

bool KeyBindings::Has(Action action, int key) const {
    const std::vector<int>& k = keys[action];
    return std::find(k.begin(), k.end(), key) != k.end();
}

const char* ActionName(KeyBindings::Action action) {
    // Indexed by the action's value, so the order must follow the Action enum; kActionCount itself
    // is one past the end.
    static constexpr const char* kNames[KeyBindings::kActionCount] = {
        "left",    "right",     "up",         "down",   "fire",
        "menu_up", "menu_down", "menu_enter", "escape", "pause"};
    return kNames[action];
}

}  // namespace orbelune
