#include "app/Screenshots.h"

#include <algorithm>
#include <string>

#include "app/BaseDirectory.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

// More screenshots than this within one second are not taken.
constexpr int kNamesPerSecond = 100;
// The desktop's file is a dozen short lines; a larger one is not read.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The folder one `XDG_PICTURES_DIR="..."` line names, unquoted as the shell that reads the file
// would; empty when the line is another one or cannot be used.
std::string PicturesLine(std::string_view line, const std::string& home) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
            line.remove_prefix(1);
        }
    };
    const auto take = [&line](std::string_view word) {
        if (line.substr(0, word.size()) != word) {
            return false;
        }
        line.remove_prefix(word.size());
        return true;
    };
    skipBlanks();
    if (!take("XDG_PICTURES_DIR")) {
        return {};
    }
    skipBlanks();
    if (!take("=")) {
        return {};
    }
    skipBlanks();
    if (!take("\"")) {
        return {};
    }
    std::string value;
    if (take("$HOME")) {
        if (home.empty() || line.empty() || (line.front() != '/' && line.front() != '"')) {
            return {};
        }
        value = home;
    } else if (line.empty() || line.front() != '/') {
        return {};
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            while (value.size() > 1 && value.back() == '/') {
                value.pop_back();
            }
            return value;
        }
        if (line[i] == '\\' && i + 1 < line.size()) {
            ++i;
        }
        if (line[i] == '\0') {
            return {};
        }
        value += line[i];
    }
    return {};  // no closing quote
}

// The start of the desktop's user-dirs.dirs, at most kMaxUserDirsBytes; empty when there is none.
std::string ReadUserDirs(const std::function<const char*(const char*)>& getenv) {
    const std::filesystem::path config = BaseDirectory(getenv, "XDG_CONFIG_HOME", ".config");
    if (config.empty()) {
        return {};
    }
    const std::filesystem::path file = config / "user-dirs.dirs";
    // A regular file only (a pipe or a device might never end), and a few hundred bytes at most.
    const WholeFile whole = ReadWholeFile(file, kMaxUserDirsBytes);
    return std::string(whole.bytes.begin(), whole.bytes.end());
}

}  // namespace

std::filesystem::path PicturesDirFromUserDirs(std::string_view text, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const std::size_t end = std::min(text.size(), text.find('\n'));
        if (std::string value = PicturesLine(text.substr(0, end), home); !value.empty()) {
            found = std::move(value);
        }
        text.remove_prefix(std::min(text.size(), end + 1));
    }
    return found;
}

std::filesystem::path ScreenshotFolder(const std::function<const char*(const char*)>& getenv) {
    const char* pictures = getenv("XDG_PICTURES_DIR");
    if (Absolute(pictures)) {
        return std::filesystem::path(pictures) / "orbelune";
    }
    const char* home = getenv("HOME");
    const std::string homeFolder = home != nullptr ? home : "";
    const std::filesystem::path desktops =
        PicturesDirFromUserDirs(ReadUserDirs(getenv), homeFolder);
    if (!desktops.empty()) {
        return desktops / "orbelune";
    }
    if (!homeFolder.empty()) {
        return std::filesystem::path(homeFolder) / "Pictures" / "orbelune";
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
