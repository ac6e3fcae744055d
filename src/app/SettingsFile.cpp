#include "app/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <system_error>

#include "app/CommandLine.h"

namespace orbelune {

namespace {

std::error_code LastError() {
    return {errno != 0 ? errno : EIO, std::generic_category()};
}

// Writes `text` whole into `path`, from empty, and onto the disk; what failed first, if anything.
std::error_code WriteWhole(const std::filesystem::path& path, const std::string& text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return LastError();
    }
    std::error_code error;
    for (std::size_t done = 0; done < text.size() && !error;) {
        errno = 0;
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            error = LastError();
        }
    }
    if (!error && ::fsync(fd) != 0) {
        error = LastError();
    }
    if (::close(fd) != 0 && !error) {
        error = LastError();
    }
    return error;
}

}  // namespace

std::filesystem::path DefaultSettingsPath(const std::function<const char*(const char*)>& getenv) {
    const char* config = getenv("XDG_CONFIG_HOME");
    // The base-directory rule: a relative XDG_CONFIG_HOME is ignored.
    if (config != nullptr && config[0] == '/') {
        return std::filesystem::path(config) / "orbelune" / "orbelune.ini";
    }
    const char* home = getenv("HOME");
    if (home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".config" / "orbelune" / "orbelune.ini";
    }
    return {};
}

Settings LoadSettings(const std::filesystem::path& file, bool named, std::ostream& err) {
    if (file.empty()) {
        return Settings{};
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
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
    const std::filesystem::path temporary =
        file.string() + "." + std::to_string(::getpid()) + ".tmp";
    std::error_code error = WriteWhole(temporary, DefaultSettingsText());
    if (!error) {
        std::filesystem::rename(temporary, file, error);
    }
    if (error) {
        std::filesystem::remove(temporary, ec);
        err << "orbelune: cannot write the settings file " << file.string() << ": "
            << error.message() << "\n";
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
        start.windowed = !*settings.fullscreen;
    }
    if (settings.integerScale) {
        start.integerScale = *settings.integerScale;
    }
    return start;
}

}  // namespace orbelune
