#pragma once

#include <cstdint>
#include <string>

namespace orbelune {

class DataPaths;

// The identity of the data a game is played on: FNV-1a (64 bits) over every data file that
// shapes play, in the order of GameFiles(): its game name, then its size and the FNV-1a of its
// bytes, or a mark for a file that cannot be read. Sounds and the attract demo shape nothing a
// player does, so other music leaves a replay playable.
std::uint64_t DigestGameData(const DataPaths& paths);

// The digest as the replay file writes it: 16 lower-case hex digits.
std::string DigestText(std::uint64_t digest);

}  // namespace orbelune
