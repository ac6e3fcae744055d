#pragma once

#include <string>
#include <vector>

#include "app/Settings.h"

namespace orbelune {

// One setting as the settings file writes it.
struct SettingLine {
    std::string section;  // "keys", "window", "sound", "controller"
    std::string name;     // "left", "scale", ...
    std::string value;    // "Left, Keypad 4", "auto", "yes", "80", "a, b"
};

// Every setting of `settings`, in the order of the file the game writes. A window setting left
// unset reads as what a missing line means: scale auto, full screen, no integer scaling.
std::vector<SettingLine> SettingLines(const Settings& settings);

// The settings file's text with `settings` in it. The old text stays line for line, with the
// player's comments, unknown lines, spelling and order; only a setting whose value reads
// otherwise than `settings` is rewritten, on its last line (the one that counts), keeping the
// name as it was written. A setting the file lacks, whose default differs, is added after the last
// line of its section; a missing section is appended. Line ends (LF or CR LF) and a UTF-8
// byte-order mark are kept.
std::string UpdateSettingsText(const std::string& old, const Settings& settings);

}  // namespace orbelune
