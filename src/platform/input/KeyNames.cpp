/*
 * Translates between key names as people write them and SDL scan codes, and suggests a known name
 * for a misspelt one. One table, built on first use, joins SDL's names, the names added here and
 * the aliases; the lookups in both directions and the suggestions read it. Names are compared in
 * folded form, so typed text and table entries must go through the same folding. A name that fails
 * as typed is tried once more under a respelling, which covers whole families of names without
 * listing each as an alias.
 */
#include "platform/input/KeyNames.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>

namespace orbelune {

namespace {

// The names SDL leaves empty for keys of common keyboards: the ISO key beside Left Shift, and
// the Japanese and Korean keys.
struct OwnName {
    SDL_Scancode key;
    const char* name;
};
// Each name here replaces the key's whole list from SDL, so it becomes the one KeyName returns.
constexpr OwnName kOwnNames[] = {
    {SDL_SCANCODE_NONUSBACKSLASH, "NonUSBackslash"},
    {SDL_SCANCODE_INTERNATIONAL1, "International 1"},
    {SDL_SCANCODE_INTERNATIONAL2, "International 2"},
    {SDL_SCANCODE_INTERNATIONAL3, "International 3"},
    {SDL_SCANCODE_INTERNATIONAL4, "International 4"},
    {SDL_SCANCODE_INTERNATIONAL5, "International 5"},
    {SDL_SCANCODE_INTERNATIONAL6, "International 6"},
    {SDL_SCANCODE_INTERNATIONAL7, "International 7"},
    {SDL_SCANCODE_INTERNATIONAL8, "International 8"},
    {SDL_SCANCODE_INTERNATIONAL9, "International 9"},
    {SDL_SCANCODE_LANG1, "Lang 1"},
    {SDL_SCANCODE_LANG2, "Lang 2"},
    {SDL_SCANCODE_LANG3, "Lang 3"},
    {SDL_SCANCODE_LANG4, "Lang 4"},
    {SDL_SCANCODE_LANG5, "Lang 5"},
    {SDL_SCANCODE_LANG6, "Lang 6"},
    {SDL_SCANCODE_LANG7, "Lang 7"},
    {SDL_SCANCODE_LANG8, "Lang 8"},
    {SDL_SCANCODE_LANG9, "Lang 9"},
    // SDL calls both Return keys "Return"; the second needs a name of its own.
    {SDL_SCANCODE_RETURN2, "Return 2"},
};

// What people write besides SDL's names: the README's, X11's and the browser's key names, the
// words for punctuation, and the usual short forms. An SDL name always keeps SDL's key, so
// "Menu", "Prior" and "Keypad Decimal" are not used here for keys they could mean elsewhere.
struct Aliases {
    SDL_Scancode key;
    std::vector<const char*> names;
};
// The order within an entry matters little to lookup, but aliases are added after a key's existing
// names, so they do not displace the name KeyName returns. Upper and lower case, spaces and
// underscores need no entries of their own, because folding removes those differences.
const std::vector<Aliases>& AliasTable() {
    static const std::vector<Aliases> table = {
        {SDL_SCANCODE_RETURN, {"Enter"}},
        {SDL_SCANCODE_ESCAPE, {"Esc"}},
        {SDL_SCANCODE_SPACE, {"Spacebar"}},
        {SDL_SCANCODE_MINUS, {"Minus", "Hyphen", "Dash"}},
        {SDL_SCANCODE_EQUALS, {"Equals", "Equal"}},
        {SDL_SCANCODE_LEFTBRACKET, {"Left Bracket", "Bracket Left", "Open Bracket"}},
        {SDL_SCANCODE_RIGHTBRACKET, {"Right Bracket", "Bracket Right", "Close Bracket"}},
        {SDL_SCANCODE_BACKSLASH, {"Backslash"}},
        {SDL_SCANCODE_NONUSHASH, {"Hash", "NonUSHash"}},
        {SDL_SCANCODE_SEMICOLON, {"Semicolon"}},
        {SDL_SCANCODE_APOSTROPHE, {"Apostrophe", "Quote"}},
        {SDL_SCANCODE_GRAVE, {"Grave", "Backquote", "Backtick", "Tilde"}},
        {SDL_SCANCODE_COMMA, {"Comma"}},
        {SDL_SCANCODE_PERIOD, {"Period", "Full Stop", "Dot"}},
        {SDL_SCANCODE_SLASH, {"Slash"}},
        {SDL_SCANCODE_CAPSLOCK, {"Caps"}},
        {SDL_SCANCODE_PRINTSCREEN, {"Print", "PrtSc"}},
        {SDL_SCANCODE_SCROLLLOCK, {"Scroll"}},
        {SDL_SCANCODE_PAUSE, {"Break"}},
        {SDL_SCANCODE_INSERT, {"Ins"}},
        {SDL_SCANCODE_DELETE, {"Del"}},
        {SDL_SCANCODE_PAGEUP, {"PgUp"}},
        {SDL_SCANCODE_PAGEDOWN, {"PgDn", "Next"}},
        {SDL_SCANCODE_RIGHT, {"Right Arrow", "Arrow Right"}},
        {SDL_SCANCODE_LEFT, {"Left Arrow", "Arrow Left"}},
        {SDL_SCANCODE_DOWN, {"Down Arrow", "Arrow Down"}},
        {SDL_SCANCODE_UP, {"Up Arrow", "Arrow Up"}},
        {SDL_SCANCODE_NUMLOCKCLEAR, {"Num"}},
        {SDL_SCANCODE_KP_DIVIDE, {"Keypad Divide", "Keypad Slash"}},
        {SDL_SCANCODE_KP_MULTIPLY, {"Keypad Multiply", "Keypad Asterisk"}},
        {SDL_SCANCODE_KP_MINUS, {"Keypad Minus", "Keypad Subtract"}},
        {SDL_SCANCODE_KP_PLUS, {"Keypad Plus", "Keypad Add"}},
        // The keypad's digits as X11 names them without Num Lock.
        {SDL_SCANCODE_KP_1, {"Keypad End"}},
        {SDL_SCANCODE_KP_2, {"Keypad Down"}},
        {SDL_SCANCODE_KP_3, {"Keypad Page Down", "Keypad Next"}},
        {SDL_SCANCODE_KP_4, {"Keypad Left"}},
        {SDL_SCANCODE_KP_5, {"Keypad Begin"}},
        {SDL_SCANCODE_KP_6, {"Keypad Right"}},
        {SDL_SCANCODE_KP_7, {"Keypad Home"}},
        {SDL_SCANCODE_KP_8, {"Keypad Up"}},
        {SDL_SCANCODE_KP_9, {"Keypad Page Up"}},
        {SDL_SCANCODE_KP_0, {"Keypad Insert"}},
        {SDL_SCANCODE_KP_PERIOD, {"Keypad Period", "Keypad Delete"}},
        {SDL_SCANCODE_NONUSBACKSLASH, {"IntlBackslash", "Less", "<"}},
        {SDL_SCANCODE_APPLICATION, {"Context Menu", "Apps", "Compose"}},
        {SDL_SCANCODE_KP_EQUALS, {"Keypad Equals", "Keypad Equal"}},
        {SDL_SCANCODE_INTERNATIONAL1, {"Ro", "IntlRo"}},
        {SDL_SCANCODE_INTERNATIONAL2, {"Katakana Hiragana", "KanaMode"}},
        {SDL_SCANCODE_INTERNATIONAL3, {"Yen", "IntlYen"}},
        {SDL_SCANCODE_INTERNATIONAL4, {"Henkan", "Convert"}},
        {SDL_SCANCODE_INTERNATIONAL5, {"Muhenkan", "NonConvert"}},
        {SDL_SCANCODE_LANG1, {"Hangul"}},
        {SDL_SCANCODE_LANG2, {"Hanja"}},
        {SDL_SCANCODE_LANG3, {"Katakana"}},
        {SDL_SCANCODE_LANG4, {"Hiragana"}},
        {SDL_SCANCODE_LANG5, {"Zenkaku Hankaku"}},
        {SDL_SCANCODE_LCTRL,
         {"Ctrl", "Control", "LCtrl", "Left Control", "Control_L", "Ctrl_L", "ControlLeft"}},
        {SDL_SCANCODE_LSHIFT, {"Shift", "LShift", "Shift_L", "ShiftLeft"}},
        {SDL_SCANCODE_LALT, {"Alt", "LAlt", "Alt_L", "AltLeft"}},
        {SDL_SCANCODE_LGUI,
         {"Super", "Windows", "Win", "Meta", "Command", "Cmd", "GUI", "Left Super", "Left Windows",
          "Left Meta", "Super_L", "Meta_L", "MetaLeft", "OSLeft"}},
        {SDL_SCANCODE_RCTRL, {"RCtrl", "Right Control", "Control_R", "Ctrl_R", "ControlRight"}},
        {SDL_SCANCODE_RSHIFT, {"RShift", "Shift_R", "ShiftRight"}},
        {SDL_SCANCODE_RALT, {"AltGr", "RAlt", "Alt_R", "AltRight", "ISO_Level3_Shift"}},
        {SDL_SCANCODE_RGUI,
         {"Right Super", "Right Windows", "Right Meta", "Super_R", "Meta_R", "MetaRight",
          "OSRight"}},
    };
    return table;
}

// Spelled out as ASCII ranges so that the answer does not depend on the locale; bytes of non-ASCII
// characters are not word characters.
bool IsWordChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A name as it is compared: lower case, without spaces and '_', and without a '-' between two
// letters or digits ("Page-Up"); a name of one character is that character ("-", ",").
std::string Fold(std::string_view name) {
    std::string folded;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // The position tests come first and keep both neighbour reads inside the name. A '-' at
        // either end stays, so "Keypad -" folds to "keypad-" and remains distinct from "keypad".
        const bool joiner = c == '-' && i > 0 && i + 1 < name.size() && IsWordChar(name[i - 1]) &&
                            IsWordChar(name[i + 1]);
        if (name.size() > 1 && (c == ' ' || c == '_' || c == '\t' || joiner)) {
            continue;
        }
        folded += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return folded;
}

// The spellings of a folded name that are another's: the keypad as KP_ or Numpad, the
// browser's KeyA and Digit1.
std::string Respell(const std::string& folded) {
    // The name must be longer than the prefix, so "kp" alone is left as it is. This also means an
    // empty name matches no prefix, and back() below is not reached for it.
    const auto starts = [&folded](std::string_view prefix) {
        return folded.size() > prefix.size() && folded.compare(0, prefix.size(), prefix) == 0;
    };
    if (starts("numpad")) {
        return "keypad" + folded.substr(6);
    }
    if (starts("kp")) {
        return "keypad" + folded.substr(2);
    }
    // The exact length limits this to one character after the prefix: "keya" gives "a" and
    // "digit1" gives "1", while "keypad7" also starts with "key" but has seven characters and
    // passes through unchanged.
    if ((starts("key") || starts("digit")) && IsWordChar(folded.back()) &&
        folded.size() == (starts("key") ? 4u : 6u)) {
        return folded.substr(folded.size() - 1);
    }
    return folded;
}

// Both members are filled together and stay constant afterwards. The list is in ascending scan
// code order and holds no key without a name; the map leads from a folded name to its scan code.
struct NameTable {
    std::vector<KeyNames> keys;
    std::map<std::string, int> byFold;
};

const NameTable& Names() {
    // A function-local static is initialised once, even with several threads calling, and lives
    // until the program ends, so references into it stay valid between calls.
    static const NameTable table = [] {
        NameTable t;
        std::array<std::vector<std::string>, SDL_NUM_SCANCODES> names;
        for (int code = SDL_SCANCODE_UNKNOWN + 1; code < SDL_NUM_SCANCODES; ++code) {
            const char* own = SDL_GetScancodeName(static_cast<SDL_Scancode>(code));
            if (own != nullptr && own[0] != '\0') {
                names[code].push_back(own);
            }
        }
        // This must run before the aliases are added: the assignment discards what the list held,
        // so in the other order the key beside Left Shift would lose "IntlBackslash" and "Less".
        for (const OwnName& n : kOwnNames) {
            names[n.key] = {n.name};
        }
        for (const Aliases& a : AliasTable()) {
            names[a.key].insert(names[a.key].end(), a.names.begin(), a.names.end());
        }
        for (int code = 0; code < SDL_NUM_SCANCODES; ++code) {
            if (names[code].empty()) {
                continue;
            }
            // Codes are walked upwards, so a shared name goes to the lowest one, whether it is
            // SDL's name or an alias. An alias "Menu" on the Application key (101) would take that
            // name from SDL's own Menu key (118).
            for (const std::string& name : names[code]) {
                t.byFold.emplace(Fold(name), code);  // the first key to claim a name keeps it
            }
            // The names are moved out only after the map has read them. Appending in code order
            // gives the sorting that KeyName's binary search relies on.
            t.keys.push_back({code, std::move(names[code])});
        }
        return t;
    }();
    return table;
}

// Optimal string alignment distance: edits, and swaps of two neighbours, from a to b.
std::size_t Distance(const std::string& a, const std::string& b) {
    // Entry d[i][j] is the distance between the first i characters of a and the first j of b; the
    // extra row and column stand for the empty prefix.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap counts as one edit instead of two substitutions. For "pgpu" against "pgup",
            // the last two letters cross-match, so d[4][4] becomes d[2][2] + 1 = 1.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

// Longer than any key name: a longer one is refused without looking.
constexpr std::size_t kLongestName = 64;

}  // namespace

const std::vector<KeyNames>& KnownKeys() {
    return Names().keys;
}

int KeyFromName(std::string_view name) {
    // The limit applies to the name as typed, before folding; exactly 64 characters are still
    // accepted.
    if (name.empty() || name.size() > kLongestName) {
        return -1;
    }
    const NameTable& t = Names();
    const std::string folded = Fold(name);
    // The name as typed is tried first, so a respelling cannot override a name the table holds.
    // "KP_Enter" folds to "kpenter", which is not found, and then matches as "keypadenter".
    for (const std::string& spelling : {folded, Respell(folded)}) {
        if (const auto it = t.byFold.find(spelling); it != t.byFold.end()) {
            return it->second;
        }
    }
    return -1;
}

std::string KeyName(int key) {
    const std::vector<KeyNames>& keys = KnownKeys();
    // Finds the first entry not below the key, which may belong to a higher code, hence the
    // equality test below. A key without names gives an empty string.
    const auto it = std::lower_bound(keys.begin(), keys.end(), key,
                                     [](const KeyNames& k, int code) { return k.key < code; });
    return it != keys.end() && it->key == key ? it->names.front() : std::string();
}

std::string NearestKeyName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName) {
        return {};
    }
    const std::string folded = Fold(name);
    const std::string respelled = Respell(folded);
    std::string best;
    // Starts one above the largest distance accepted, as the test below is strict. A folded name
    // of eight characters allows 2 edits, and names of up to five allow 1, so "spcae" still finds
    // "Space".
    std::size_t bestDistance = std::max<std::size_t>(1, folded.size() / 3) + 1;
    for (const KeyNames& k : KnownKeys()) {
        for (const std::string& known : k.names) {
            const std::string other = Fold(known);
            // The respelled form is measured too, so that a typo after a short prefix is not
            // swamped by it: "kpentr" is far from "keypadenter", but "keypadentr" is one edit
            // away.
            const std::size_t d = std::min(Distance(folded, other), Distance(respelled, other));
            // Only a strictly smaller distance replaces the best, so a tie keeps the lower scan
            // code, then the earlier name in its list. The result is the unfolded name, possibly
            // an alias, or empty when nothing is near enough.
            if (d < bestDistance) {
                bestDistance = d;
                best = known;
            }
        }
    }
    return best;
}

}  // namespace orbelune
