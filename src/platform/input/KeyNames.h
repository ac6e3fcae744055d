#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orbelune {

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
