#pragma once

#include <array>
#include <vector>

namespace orbelune {

// Which physical keys (SDL scan codes, by the names of KeyNames.h in the settings file) do what.
// The steering and fire actions fill the key snapshot under the scan codes the game reads; the menu
// actions, Escape and pause become window key messages.
struct KeyBindings {
    enum Action {
        kLeft,
        kRight,
        kUp,
        kDown,
        kFire,
        kMenuUp,
        kMenuDown,
        kMenuEnter,
        kEscape,
        kPause,
        kActionCount
    };
    // At most this many keys per action: a settings line cannot grow the table without bound.
    static constexpr std::size_t kMaxKeys = 8;

    std::array<std::vector<int>, kActionCount> keys;

    // The keys the game has always used: arrows and keypad 8/4/6/2, Space, Up/Down/Enter (and
    // keypad Enter), Escape; P and Pause for pause.
    static KeyBindings Defaults();
    bool Has(Action action, int key) const;
};

// The settings file's name of an action ("left", "menu_enter", ...).
const char* ActionName(KeyBindings::Action action);

}  // namespace orbelune
