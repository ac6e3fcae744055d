#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace orbelune {

// Where the screenshot key saves: $XDG_PICTURES_DIR/orbelune; else the pictures folder the
// desktop's user-dirs.dirs names ($XDG_CONFIG_HOME, default ~/.config) + /orbelune; else
// ~/Pictures/orbelune. Empty when none of them can be known. `getenv` returns null for a
// variable that is not set.
std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& getenv);

// The XDG_PICTURES_DIR a user-dirs.dirs file sets, as xdg-user-dirs writes it and the desktop
// reads it: a "$HOME/..." or absolute "/..." value in double quotes, the last such line winning;
// '#' starts a comment line. Empty when the text sets none that can be used.
std::filesystem::path PicturesDirFromUserDirs(std::string_view text, const std::string& home);

// A file in `folder` named by the local time, orbelune-YYYYMMDD-HHMMSS.png, with -2, -3, ...
// added when that name is taken: a screenshot never replaces another. Empty when every name
// tried is taken.
std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder, std::time_t now);

}  // namespace orbelune
