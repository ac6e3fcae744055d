#pragma once

#include <filesystem>

#include "data/ReadResult.h"
#include "data/StepList.h"

namespace orbelune {

// Appends the file's waypoints to the list and rewinds it.
ReadResult LoadPatternFile(StepList& list, const std::filesystem::path& path);

}  // namespace orbelune
