#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orbelune {

// Which physical keys (SDL scan codes, by their SDL names in the settings file) do what. The
// steering and fire actions fill the key snapshot under the scan codes the game reads; the menu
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
// One key the settings file can name: its scan code, its own name first (SDL's, or ours where
// SDL has none), then the other names people write for it ("Return", "Enter").
struct KeyNames {
    int key;
    std::vector<std::string> names;
};
// Every nameable key, in scan-code order.
const std::vector<KeyNames>& KnownKeys();
// Scan code of a key name, -1 when there is no such key. Any of KnownKeys' names, in any case;
// spaces, '_' and a '-' between two letters or digits do not count, and the keypad may be
// written KP_ or Numpad ("Page Up" = "PageUp", "KP_8" = "Keypad 8", "Esc", "Ctrl", ",").
int KeyFromName(std::string_view name);
// The key's own name ("Keypad 4"); empty when it has none.
std::string KeyName(int key);
// The known name nearest to `name` when it is near enough to be a slip ("Retrun": "Return");
// empty otherwise.
std::string NearestKeyName(std::string_view name);

}  // namespace orbelune
