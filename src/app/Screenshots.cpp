#include "app/Screenshots.h"

#include <string>

namespace orbelune {

namespace {

// More screenshots than this within one second are not taken.
constexpr int kNamesPerSecond = 100;

}  // namespace

std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& getenv) {
    const char* pictures = getenv("XDG_PICTURES_DIR");
    if (pictures != nullptr && pictures[0] == '/') {
        return std::filesystem::path(pictures) / "orbelune";
    }
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / "Pictures" / "orbelune";
    }
    return {};
}

std::filesystem::path NextScreenshotFile(const std::filesystem::path& folder, std::time_t now) {
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "orbelune-%Y%m%d-%H%M%S", &local);
    for (int n = 1; n <= kNamesPerSecond; ++n) {
        // Appended piece by piece: GCC 12 misreads `"-" + std::to_string(n)` as an overlapping
        // copy (-Wrestrict) in optimised builds.
        std::string name = stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".png";
        std::error_code ec;
        if (!std::filesystem::exists(folder / name, ec)) {
            return folder / name;
        }
    }
    return {};
}

}  // namespace orbelune
