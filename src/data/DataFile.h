#pragma once

#include <filesystem>
#include <fstream>

#include "data/ReadResult.h"

namespace orbelune {

// Opens a data file for a reader. Status kOk when `file` is open; otherwise kMissing or
// kUnreadable (with why), and the owner keeps what it had.
ReadResult OpenDataFile(const std::filesystem::path& path, std::ifstream& file);

// Names the file once on the game's warnings when the reader could not use it at all.
void WarnIfUnusable(const std::filesystem::path& path, const ReadResult& result);

// Every data file loads the same way: opened, read by `read(std::istream&)` when it opened, and
// named on the warnings when it could not be used. `read` runs only for a file that opened.
template <typename Read>
ReadResult LoadDataFile(const std::filesystem::path& path, Read read) {
    std::ifstream file;
    ReadResult result = OpenDataFile(path, file);
    if (file.is_open()) {
        result = read(file);
    }
    WarnIfUnusable(path, result);
    return result;
}

}  // namespace orbelune
