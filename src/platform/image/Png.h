#pragma once

#include <filesystem>
#include <string>

namespace orbelune {

class Surface;

// Writes the surface as an 8-bit RGB PNG (each 5- or 6-bit channel widened to 8 bits).
// False when the file cannot be written whole, and then `why` (if given) says why and a regular
// file left half-written is removed.
bool WritePng(const Surface& surface, const std::filesystem::path& file,
              std::string* why = nullptr);

}  // namespace orbelune
