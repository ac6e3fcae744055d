/*
 * Finds the folder holding the game's data by trying an ordered list of places. What the process
 * knows (command line, environment, working and executable directories) is gathered into a
 * DataFolderSources first, so the search itself depends only on that value and the disk. The
 * candidates are built from it in order of preference, and the first that holds data wins. A
 * separate check puts into words why a given folder will not do.
 */
#include "platform/files/DataFolder.h"

#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

#include "platform/files/DataPaths.h"

namespace orbelune {

namespace {

std::string_view Env(const DataFolderSources& s, const char* name) {
    const char* v = s.getenv ? s.getenv(name) : nullptr;
    return v ? std::string_view(v) : std::string_view();
}

// Either folder is enough. Errors go into `ec`, so a place that cannot be examined counts as
// holding no data instead of throwing.
bool HoldsData(const std::filesystem::path& dir) {
    const DataPaths paths(dir);
    std::error_code ec;
    return std::filesystem::is_directory(paths.Resolve("Image"), ec) ||
           std::filesystem::is_directory(paths.Resolve("Sound"), ec);
}

}  // namespace

DataFolderSources DataFolderSources::FromProcess(std::optional<std::filesystem::path> commandLine) {
    DataFolderSources s;
    s.commandLine = std::move(commandLine);
    std::error_code ec;
    s.workingDirectory = std::filesystem::current_path(ec);
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the link cannot be read the directory stays empty, and the places derived from it are
    // left out.
    if (!ec) {
        s.executableDirectory = exe.parent_path();
    }
#ifdef ORBELUNE_INSTALL_DATADIR
    s.installDataDir = ORBELUNE_INSTALL_DATADIR;
#endif
    s.getenv = [](const char* name) -> const char* { return std::getenv(name); };
    return s;
}

std::vector<std::filesystem::path> DataFolderCandidates(const DataFolderSources& s) {
    std::vector<std::filesystem::path> places;
    auto add = [&places](const std::filesystem::path& p) {
        if (!p.empty()) {
            places.push_back(p);
        }
    };
    // A folder named on the command line is the sole candidate: if it holds no data, the search
    // fails rather than settling on another copy.
    if (s.commandLine) {
        add(*s.commandLine);
        return places;
    }
    add(std::filesystem::path(Env(s, "ORBELUNE_DATA")));
    add(s.workingDirectory);
    if (!s.executableDirectory.empty()) {
        add(s.executableDirectory);
        add(s.executableDirectory / "data");
    }
    const std::string_view xdgHome = Env(s, "XDG_DATA_HOME");
    const std::string_view home = Env(s, "HOME");
    if (!xdgHome.empty()) {
        add(std::filesystem::path(xdgHome) / "orbelune");
    } else if (!home.empty()) {
        add(std::filesystem::path(home) / ".local/share/orbelune");
    }
    std::string_view dirs = Env(s, "XDG_DATA_DIRS");
    if (dirs.empty()) {
        dirs = "/usr/local/share:/usr/share";
    }
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        const std::string_view entry = dirs.substr(0, colon);
        if (!entry.empty()) {
            add(std::filesystem::path(entry) / "orbelune");
        }
        // The last entry has no colon; without this test `npos + 1` would wrap to 0 and the loop
        // would never end. "/a::/b" gives /a/orbelune and /b/orbelune.
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
    }
    // An installed program finds its data beside itself, wherever it was installed (a --prefix
    // or DESTDIR different from the one it was built for).
    if (!s.executableDirectory.empty()) {
        // For example, /opt/game/bin leads to /opt/game/share/orbelune.
        add(s.executableDirectory.parent_path() / "share" / "orbelune");
    }
    add(s.installDataDir);
    return places;
}

DataFolderResult FindDataFolder(const DataFolderSources& sources) {
    DataFolderResult result;
    for (const std::filesystem::path& place : DataFolderCandidates(sources)) {
        result.searched.push_back(place);
        if (HoldsData(place)) {
            result.folder = place;
            break;
        }
    }
    return result;
}

// An empty string means the folder is usable.
std::string DataFolderProblem(const std::filesystem::path& folder) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(folder, ec);
    // Tested before `ec`, which a missing path may set as well.
    if (status.type() == std::filesystem::file_type::not_found) {
        return "no such folder";
    }
    if (ec) {
        return "cannot be read: " + ec.message();
    }
    if (!std::filesystem::is_directory(status)) {
        return "not a folder";
    }
    return HoldsData(folder) ? "" : "holds neither Image/ nor Sound/";
}

}  // namespace orbelune
