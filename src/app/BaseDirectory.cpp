/*
 * Tries two variables in turn through the caller's lookup, the named one and then HOME; a value
 * set to the empty string counts as unset in both.
 */
#include "app/BaseDirectory.h"

namespace orbelune {

std::filesystem::path BaseDirectory(const std::function<const char*(const char*)>& getenv,
                                    const char* variable, const std::filesystem::path& underHome) {
    const char* base = getenv(variable);
    if (base != nullptr && base[0] == '/') {
        return base;
    }
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / underHome;
    }
    return {};
}

}  // namespace orbelune
