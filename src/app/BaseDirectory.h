#pragma once

#include <filesystem>
#include <functional>

namespace orbelune {

// A folder by the base-directory rule: $VARIABLE when it is an absolute path (a relative one is
// ignored), else $HOME/`underHome`; empty when neither is known. `getenv` returns null for a
// variable that is not set.
std::filesystem::path BaseDirectory(const std::function<const char*(const char*)>& getenv,
                                    const char* variable, const std::filesystem::path& underHome);

}  // namespace orbelune
