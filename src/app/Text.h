#pragma once

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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
// The words of a line, split at spaces and tabs; at most `most` of them, so that a line of too
// many is seen to have too many without splitting all of it.
std::vector<std::string_view> Words(std::string_view s,
                                    std::size_t most = std::numeric_limits<std::size_t>::max());

// The whole of `text` as a number from `low` to `high`; false, and `out` as it was, when it is
// not one.
template <typename T>
bool ReadNumber(std::string_view text, T low, T high, T& out) {
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < low || v > high) {
        return false;
    }
    out = v;
    return true;
}

}  // namespace orbelune
