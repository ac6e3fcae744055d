#pragma once

#include <filesystem>
#include <string>

#include "app/Settings.h"

namespace orbelune {

// Writes `settings` into the settings file, as UpdateSettingsText changes it; a file that is not
// there yet starts from the explained defaults (DefaultSettingsText), and its folder is made. The
// file is replaced whole or not at all (ReplaceWholeFile). False, with the reason in `why`, when
// there is no place for it, the old file cannot be read (a folder, unreadable, over 64 KiB: it is
// left as it is) or the new one cannot be written.
bool SaveSettings(const std::filesystem::path& file, const Settings& settings, std::string* why);

}  // namespace orbelune
