#pragma once

#include <filesystem>
#include <vector>

#include "data/AnimFrame.h"
#include "data/ReadResult.h"

namespace orbelune {

// Column-major, top-down masks of 8 x 8 cells for every frame; bytes past the end read as 0.
ReadResult LoadMasks(std::vector<AnimFrame>& frames, const std::filesystem::path& path);
void ReleaseMasks(std::vector<AnimFrame>& frames);

}  // namespace orbelune
