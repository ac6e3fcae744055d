/*
 * Finds, loads and first writes the player's settings file, and turns its window part into start
 * options. The path may be empty when there is no place for the file: loading then gives a default
 * Settings, while writing refuses. Trouble during a load is told on the caller's stream and still
 * leaves usable settings, so the game can go on. OptionsFromSettings then lays the loaded window
 * values over the options it is given.
 */
#include "app/SettingsFile.h"

#include <fstream>
#include <string>
#include <system_error>

#include "app/BaseDirectory.h"
#include "app/CommandLine.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

std::filesystem::path DefaultSettingsPath(const std::function<const char*(const char*)>& getenv) {
    const std::filesystem::path config = BaseDirectory(getenv, "XDG_CONFIG_HOME", ".config");
    // An empty folder is handed on as it is: joined with the names it would become a relative
    // path, and the file would be looked for in the current folder.
    return config.empty() ? config : config / "orbelune" / "orbelune.ini";
}

Settings LoadSettings(const std::filesystem::path& file, bool named, std::ostream& err) {
    if (file.empty()) {
        return Settings{};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        // A path that exists but is no regular file, such as a folder, is reported even when the
        // player named nothing.
        if (named || std::filesystem::exists(file, ec)) {
            err << "orbelune: cannot read the settings file " << file.string()
                << "; playing with the defaults\n";
        }
        return Settings{};
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << "orbelune: cannot read the settings file " << file.string()
            << "; playing with the defaults\n";
        return Settings{};
    }
    SettingsRead read = ReadSettings(in, file.string());
    for (const std::string& warning : read.warnings) {
        err << "orbelune: " << warning << "\n";
    }
    return read.settings;
}

bool WriteDefaultSettings(const std::filesystem::path& file, std::ostream& err) {
    if (file.empty()) {
        err << "orbelune: no place for the settings file (neither XDG_CONFIG_HOME nor HOME is "
               "set); name one with --config FILE\n";
        return false;
    }
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        err << "orbelune: " << file.string()
            << " already exists and is left as it is; remove it first to write the defaults\n";
        return false;
    }
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Written beside it and renamed only when whole: a full disk must not leave a cut or empty
    // file behind, which would pass for the player's own and be refused next time.
    std::string why;
    if (!ReplaceWholeFile(file, DefaultSettingsText(), &why)) {
        err << "orbelune: cannot write the settings file " << file.string() << ": " << why << "\n";
        return false;
    }
    err << "orbelune: wrote the default settings to " << file.string() << "\n";
    return true;
}

Options OptionsFromSettings(const Settings& settings, Options start) {
    if (settings.scale) {
        start.scale = *settings.scale;
    }
    if (settings.fullscreen) {
        // The file says full screen where the options say windowed, so the value is flipped:
        // fullscreen = yes gives windowed = false.
        start.windowed = !*settings.fullscreen;
    }
    if (settings.integerScale) {
        start.integerScale = *settings.integerScale;
    }
    return start;
}

}  // namespace orbelune
