#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>

#include "app/Settings.h"

namespace orbelune {

struct Options;

// $XDG_CONFIG_HOME/orbelune/orbelune.ini, else ~/.config/orbelune/orbelune.ini; empty when
// neither variable is set. `getenv` returns null for a variable that is not set.
std::filesystem::path DefaultSettingsPath(const std::function<const char*(const char*)>& getenv);

// Reads the settings file, telling `err` of every line it could not use. A missing file gives
// the defaults, silently unless the player named it (`named`).
Settings LoadSettings(const std::filesystem::path& file, bool named, std::ostream& err);

// Writes a file holding every default. The player's own file is never overwritten: false (and a
// message on `err`) when the file exists or cannot be written.
bool WriteDefaultSettings(const std::filesystem::path& file, std::ostream& err);

// The window settings as the options a command line starts from, so that the command line
// overrides the file.
Options OptionsFromSettings(const Settings& settings, Options start);

}  // namespace orbelune
