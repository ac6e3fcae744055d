#pragma once

#include <filesystem>
#include <istream>
#include <vector>

#include "data/AnimFrame.h"
#include "data/ReadResult.h"

namespace orbelune {

// No frame gets a mask larger than the obstacle grid it is stamped into.
inline constexpr int kMaxMaskCells = 80 * 60;

// Column-major, top-down masks of 8 x 8 cells for every frame; bytes past the end read as 0.
// Each frame has its own bytes, all of one read in one block that lives until the last of its
// frames lets go: the owner of the frame array does so with ReleaseMasks. A frame whose mask size
// is negative, overflows or exceeds kMaxMaskCells gets none. Missing file: every mask stays null.
ReadResult LoadMasks(std::vector<AnimFrame>& frames, const std::filesystem::path& path);
void ReleaseMasks(std::vector<AnimFrame>& frames);

// The same on an open binary stream that can seek.
ReadResult ReadMasks(std::istream& in, std::vector<AnimFrame>& frames);

// maskColumns x maskRows when it is a usable mask size, else -1.
int MaskCells(const AnimFrame& frame);

}  // namespace orbelune
