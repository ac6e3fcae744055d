#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyBindings.h"
#include "platform/input/PadBindings.h"

namespace orbelune {

// The largest window scale and stick dead zone (percent) a setting can hold.
inline constexpr int kMaxWindowScale = 16;
inline constexpr int kMaxDeadZone = 90;

// The player's settings file: key bindings, the window, the sound volumes and the controller.
// None of it touches a rule of the game. The format is in docs/settings.md.
struct Settings {
    KeyBindings bindings = KeyBindings::Defaults();
    // Window settings: unset leaves the command line's default in place.
    std::optional<int> scale;
    std::optional<bool> fullscreen;
    std::optional<bool> integerScale;
    int musicVolume = 100;    // percent
    int effectsVolume = 100;  // percent
    int deadZone = 25;        // percent of the left stick's travel
    PadBindings padBindings = PadBindings::Defaults();
    // [scores] keep: every finished game's replay and the best-score table are kept in the
    // state folder. Off, nothing is written.
    bool keepGames = false;
};

struct SettingsRead {
    Settings settings;
    // One per line that could not be used: "FILE:LINE: expected ..., got '...'".
    std::vector<std::string> warnings;
};

// Larger files are not read at all: a settings file is a few hundred bytes.
inline constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Reads the settings; a line that cannot be used keeps its default and gives one warning naming
// `fileName`, the line and what was expected.
SettingsRead ReadSettings(std::istream& in, const std::string& fileName);

// One line of a settings file, by the file's rules: blank or a comment (# or ;), a [section]
// header, or NAME = VALUE. Reading the file and rewriting it after SAVE both read lines so.
struct SettingsLine {
    enum Kind { kNothing, kHeader, kSetting };
    Kind kind = kNothing;
    std::string text;     // the line without the blanks at either end
    std::string section;  // kHeader: the name between the brackets in lower case, or empty
    std::string name;     // kSetting: lower case; empty without an '='
    std::string value;    // kSetting: after the '=', without the blanks at either end
};
SettingsLine ReadSettingsLine(const std::string& raw);

// A settings file holding every default, each line explained in a comment.
std::string DefaultSettingsText();

// A setting's text for a list of keys ("Left, Keypad 4") or controller buttons ("a, b"), by
// SDL's names; "none" for an empty list.
std::string KeyListText(const std::vector<int>& keys);
std::string ButtonListText(const std::vector<int>& buttons);

}  // namespace orbelune
