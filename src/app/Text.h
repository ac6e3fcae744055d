#pragma once

#include <string>
#include <string_view>

namespace orbelune {

// Small text rules of the shell's files and captions (Lower is the files room's, in
// platform/files/Text.h).
// Without the spaces, tabs and carriage returns at either end.
std::string Trim(const std::string& s);
// A field of a line of the game's own files (a replay, the score table): without the spaces and
// tabs before it and the spaces, tabs and a carriage return after it.
std::string_view TrimField(std::string_view s);
// Capitals, as the caption font draws them.
std::string Upper(std::string s);

}  // namespace orbelune
