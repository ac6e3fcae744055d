#pragma once

#include <filesystem>

namespace orbelune {

class Surface;

// Writes the surface as an 8-bit RGB PNG (each 5- or 6-bit channel widened to 8 bits).
// False when the file cannot be written.
bool WritePng(const Surface& surface, const std::filesystem::path& file);

}  // namespace orbelune
