// The names a player writes for keys in the settings file.
#include <SDL.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/input/KeyNames.h"

namespace orbelune {
namespace {

// Each spelling must lead to exactly one scan code. Case, spaces, underscores and hyphens between
// words make no difference, yet a hyphen that is itself the key has to survive, as in "-" and
// "KP_-". A modifier named without a side means the left one, so "Shift" is Left Shift while
// "shift_r" is the right one.
TEST(KeyNames, TheNamesPeopleWriteAreTheirKeys) {
    const std::pair<const char*, int> cases[] = {
        // The README's and SDL's own.
        {"Enter", SDL_SCANCODE_RETURN},
        {"Return", SDL_SCANCODE_RETURN},
        {"Escape", SDL_SCANCODE_ESCAPE},
        {"Esc", SDL_SCANCODE_ESCAPE},
        {"keypad 4", SDL_SCANCODE_KP_4},
        {"P", SDL_SCANCODE_P},
        {"p", SDL_SCANCODE_P},
        {"Pause", SDL_SCANCODE_PAUSE},
        {"F12", SDL_SCANCODE_F12},
        {"Left Shift", SDL_SCANCODE_LSHIFT},
        // Short forms and other programs' names, in any case and spacing.
        {"Ctrl", SDL_SCANCODE_LCTRL},
        {"CONTROL", SDL_SCANCODE_LCTRL},
        {"Control_R", SDL_SCANCODE_RCTRL},
        {"Shift", SDL_SCANCODE_LSHIFT},
        {"shift_r", SDL_SCANCODE_RSHIFT},
        {"Alt", SDL_SCANCODE_LALT},
        {"AltGr", SDL_SCANCODE_RALT},
        {"Super", SDL_SCANCODE_LGUI},
        {"Page Up", SDL_SCANCODE_PAGEUP},
        {"page_down", SDL_SCANCODE_PAGEDOWN},
        {"Page-Up", SDL_SCANCODE_PAGEUP},
        {"PgDn", SDL_SCANCODE_PAGEDOWN},
        {"Caps Lock", SDL_SCANCODE_CAPSLOCK},
        {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR},
        {"Print Screen", SDL_SCANCODE_PRINTSCREEN},
        {"Del", SDL_SCANCODE_DELETE},
        {"Up Arrow", SDL_SCANCODE_UP},
        {"ArrowLeft", SDL_SCANCODE_LEFT},
        // The keypad as X11, the browser and people write it.
        {"KP_8", SDL_SCANCODE_KP_8},
        {"kp8", SDL_SCANCODE_KP_8},
        {"Numpad 8", SDL_SCANCODE_KP_8},
        {"KP_Up", SDL_SCANCODE_KP_8},
        {"KP_Enter", SDL_SCANCODE_KP_ENTER},
        {"NumpadEnter", SDL_SCANCODE_KP_ENTER},
        {"KP_Add", SDL_SCANCODE_KP_PLUS},
        {"Keypad -", SDL_SCANCODE_KP_MINUS},
        {"KP_-", SDL_SCANCODE_KP_MINUS},
        // Punctuation, as the character and as a word.
        {",", SDL_SCANCODE_COMMA},
        {"Comma", SDL_SCANCODE_COMMA},
        {"-", SDL_SCANCODE_MINUS},
        {"minus", SDL_SCANCODE_MINUS},
        {"=", SDL_SCANCODE_EQUALS},
        {".", SDL_SCANCODE_PERIOD},
        {"Backquote", SDL_SCANCODE_GRAVE},
        {"Semicolon", SDL_SCANCODE_SEMICOLON},
        // The browser's codes.
        {"KeyA", SDL_SCANCODE_A},
        {"Digit1", SDL_SCANCODE_1},
        // Keys SDL gives no name: the ISO key beside Left Shift, Korean and Japanese keys.
        {"<", SDL_SCANCODE_NONUSBACKSLASH},
        {"IntlBackslash", SDL_SCANCODE_NONUSBACKSLASH},
        {"Hangul", SDL_SCANCODE_LANG1},
        {"Hanja", SDL_SCANCODE_LANG2},
        {"Henkan", SDL_SCANCODE_INTERNATIONAL4},
    };
    for (const auto& [name, key] : cases) {
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyNames, WhatIsNoKeyNameIsRefused) {
    // Kept in a named string because the table below holds views, which own nothing: a temporary
    // would be gone before the loop reads it.
    const std::string tooLong(65, 'A');
    // "Keypad", "KP", "Key" and "Digit" are beginnings that other names build on, such as "KeyA"
    // or "Digit1", and mean nothing alone. "Left Shift Shift" starts with a good name and must not
    // be taken for it.
    const std::string_view refused[] = {
        "",
        "Nosuchkey",
        "Keypad",
        "KP",
        "Key",
        "Digit",
        "Left Shift Shift",
        "  ",
        std::string_view("A\0junk", 6),
        tooLong,
    };
    for (const std::string_view name : refused) {
        EXPECT_EQ(KeyFromName(name), -1) << name;
    }
}

TEST(KeyNames, EveryKeyOfACommonKeyboardHasANameThatReadsBack) {
    // A set, so a key reached by two spans is still tried once.
    std::set<int> keys;
    // Both ends belong to the span. This works because SDL numbers the keys of each of these
    // blocks without a break.
    const auto span = [&keys](int first, int last) {
        for (int key = first; key <= last; ++key) {
            keys.insert(key);
        }
    };
    span(SDL_SCANCODE_A, SDL_SCANCODE_SLASH);                 // letters, digits, Return ... '/'
    span(SDL_SCANCODE_CAPSLOCK, SDL_SCANCODE_UP);             // Caps Lock, F1-F12, the middle block
    span(SDL_SCANCODE_NUMLOCKCLEAR, SDL_SCANCODE_KP_PERIOD);  // the keypad
    span(SDL_SCANCODE_NONUSBACKSLASH, SDL_SCANCODE_APPLICATION);
    span(SDL_SCANCODE_LCTRL, SDL_SCANCODE_RGUI);
    span(SDL_SCANCODE_INTERNATIONAL1, SDL_SCANCODE_INTERNATIONAL5);  // Japanese keyboards
    span(SDL_SCANCODE_LANG1, SDL_SCANCODE_LANG2);                    // Korean keyboards
    for (const int key : keys) {
        const std::string name = KeyName(key);
        // Stops at a key without a name and reports its number: the next check would have only an
        // empty name to print.
        ASSERT_FALSE(name.empty()) << "scan code " << key;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyNames, EveryListedNameIsItsOwnKeysAlone) {
    std::set<int> seen;
    for (const KeyNames& k : KnownKeys()) {
        // insert() returns false in second when the key is there already, which means two entries
        // for one key.
        EXPECT_TRUE(seen.insert(k.key).second) << "listed twice: " << k.key;
        // Has to stop the test, since front() on an empty list is undefined.
        ASSERT_FALSE(k.names.empty());
        // The first name in an entry is the one shown to the player; the others are only read.
        EXPECT_EQ(KeyName(k.key), k.names.front());
        // Every alias is looked up again. If two entries claimed the same name, the lookup could
        // return just one of the keys, and the other entry would fail here.
        for (const std::string& name : k.names) {
            EXPECT_EQ(KeyFromName(name), k.key) << name;
        }
    }
    // SDL's names keep their keys: an alias never takes one over.
    EXPECT_EQ(KeyFromName("Menu"), SDL_SCANCODE_MENU);
    EXPECT_EQ(KeyFromName("Return 2"), SDL_SCANCODE_RETURN2);
}

TEST(KeyNames, ASlipIsAnsweredWithTheNearestNameAndNonsenseWithNone) {
    const std::pair<const char*, const char*> cases[] = {
        {"Retrun", "Return"},
        {"Entr", "Enter"},
        {"Spcae", "Space"},
        {"Shfit", "Shift"},
        {"Ctlr", "Ctrl"},
        {"Keypad 88", "Keypad 8"},
        {"Cmma", "Comma"},
        {"KP_Entr", "Keypad Enter"},
        {"xyzzy", ""},
        {"Nosuchkey", ""},
        {"", ""},
    };
    // An empty answer means that no name is near enough to suggest. The slips are small: two
    // letters swapped in "Retrun", one missing in "Entr", one too many in "Keypad 88". "KP_Entr"
    // shows that a short prefix is understood as well, and that the answer comes in the
    // written-out form, "Keypad Enter".
    for (const auto& [name, nearest] : cases) {
        EXPECT_EQ(NearestKeyName(name), nearest) << name;
    }
}

}  // namespace
}  // namespace orbelune
