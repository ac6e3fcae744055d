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
    static constexpr const char* kNames[KeyBindings::kActionCount] = {
        "left",    "right",     "up",         "down",   "fire",
        "menu_up", "menu_down", "menu_enter", "escape", "pause"};
    return kNames[action];
}

int KeyFromName(std::string_view name) {
    // SDL reads a C string: a NUL inside the name would make it read a shorter one.
    if (name.empty() || name.size() > 64 || name.find('\0') != std::string_view::npos) {
        return -1;
    }
    const std::string text(name);
    const SDL_Scancode code = SDL_GetScancodeFromName(text.c_str());
    return code == SDL_SCANCODE_UNKNOWN ? -1 : static_cast<int>(code);
}

std::string KeyName(int key) {
    if (key <= SDL_SCANCODE_UNKNOWN || key >= SDL_NUM_SCANCODES) {
        return {};
    }
    return SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
}

}  // namespace orbelune
