#pragma once

#include <filesystem>
#include <istream>

#include "data/ReadResult.h"
#include "data/StepList.h"

namespace orbelune {

// Appends the file's waypoints to the list and rewinds it. A short file repeats the last pair
// read (0, 0 if none was). Missing or refused file: the list is left as it was.
ReadResult LoadPatternFile(StepList& list, const std::filesystem::path& path);
ReadResult ReadPatternFile(std::istream& in, StepList& list);

}  // namespace orbelune
