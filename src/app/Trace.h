#pragma once

#include <string>

namespace orbelune {

class Game;

enum class FrameKind { kMenu, kCredits, kGame, kDemo };

// One JSON object of the trace: the state after a pass's frame, keys in a fixed order; `paused`
// (the last key) is 1 for a pass of a paused game, in which no frame ran.
std::string TraceLine(long pass, FrameKind kind, const Game& game, bool paused = false);

}  // namespace orbelune
