#pragma once

#include <ctime>
#include <filesystem>
#include <functional>

namespace orbelune {

// Where the screenshot key saves: $XDG_PICTURES_DIR/orbelune, else ~/Pictures/orbelune; empty
// when neither variable is set. `getenv` returns null for a variable that is not set.
std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& getenv);

// A file in `folder` named by the local time, orbelune-YYYYMMDD-HHMMSS.png, with -2, -3, ...
// added when that name is taken: a screenshot never replaces another. Empty when every name
// tried is taken.
std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder, std::time_t now);

}  // namespace orbelune
