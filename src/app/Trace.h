#pragma once

#include <string>

namespace orbelune {

class Game;

enum class FrameKind { kMenu, kCredits, kGame, kDemo };

// One JSON object of the trace: the state after a pass's frame, keys in a fixed order.
std::string TraceLine(long pass, FrameKind kind, const Game& game);

}  // namespace orbelune
