#pragma once

#include <string>

namespace orbelune {

// Small text rules of the shell's files and captions (Lower is the files room's, in
// platform/files/Text.h).
// Without the spaces, tabs and carriage returns at either end.
std::string Trim(const std::string& s);
// Capitals, as the caption font draws them.
std::string Upper(std::string s);

}  // namespace orbelune
