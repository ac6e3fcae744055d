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

}  // namespace orbelune
