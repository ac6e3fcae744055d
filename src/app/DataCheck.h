#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "data/GameFiles.h"
#include "data/ReadResult.h"

namespace orbelune {

class DataPaths;

// What loading one of the game's files made of it.
struct FileCheck {
    const GameFile* file = nullptr;
    std::filesystem::path path;
    ReadResult result;
    std::string counts;  // "12 records", "640 x 480", ...
};

// Resolves and loads every file the game reads, through the game's own readers.
std::vector<FileCheck> CheckDataFiles(const DataPaths& paths);

// --check-data: prints the data folder, then one line per file (name, resolved path, ok / missing
// / short / malformed / unreadable with why, counts) and a summary. 1 if any file is missing,
// malformed or unreadable.
int RunDataCheck(const DataPaths& paths, std::ostream& out);

}  // namespace orbelune
