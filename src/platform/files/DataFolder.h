#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orbelune {

// Where the data folder may be, given from outside; FromProcess fills it from this process.
struct DataFolderSources {
    std::optional<std::filesystem::path> commandLine;  // --data DIR
    std::filesystem::path workingDirectory;
    std::filesystem::path executableDirectory;  // empty when unknown
    std::filesystem::path installDataDir;       // the install prefix's share/orbelune
    // Environment lookup: null when the variable is not set.
    std::function<const char*(const char*)> getenv;

    static DataFolderSources FromProcess(std::optional<std::filesystem::path> commandLine);
};

struct DataFolderResult {
    std::optional<std::filesystem::path> folder;  // the first place holding Image/ or Sound/
    std::vector<std::filesystem::path> searched;  // every place looked at, in order
};

// The places to look: the --data folder alone when there is one (the player chose it, and
// another folder's data in its place would hide the mistake); else, in order, $ORBELUNE_DATA;
// the working directory; the executable's folder and the asset pack data/ beside it;
// $XDG_DATA_HOME/orbelune (default ~/.local/share); each $XDG_DATA_DIRS entry + /orbelune
// (default /usr/local/share:/usr/share); the executable's ../share/orbelune; the install data
// folder.
std::vector<std::filesystem::path> DataFolderCandidates(const DataFolderSources& sources);

// The first candidate holding Image/ or Sound/ (either spelled in any case). When none does,
// folder is empty and searched says where the game looked (for standard error).
DataFolderResult FindDataFolder(const DataFolderSources& sources);

// Why `folder` cannot be a data folder ("no such folder", "not a folder", "holds neither Image/
// nor Sound/"); empty when it can.
std::string DataFolderProblem(const std::filesystem::path& folder);

}  // namespace orbelune
