#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace orbelune {

// A picture read from a PNG file, as 0xAARRGGBB pixels, rows top-down.
struct ArgbPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Reads a PNG of at most maxSide x maxSide pixels; false (and an empty picture) when the file
// cannot be read, is not a whole PNG or is larger. Nothing is allocated for the picture before
// its header has passed.
bool ReadPng(const std::filesystem::path& file, int maxSide, ArgbPicture& out);

}  // namespace orbelune
