#pragma once

#include <string>

namespace orbelune {

class Game;

enum class FrameKind { kMenu, kCredits, kGame, kDemo };

// One JSON object of the trace: the state after a pass's frame, keys in a fixed order; `paused`
// is 1 for a pass of a paused game, in which no frame ran, and the last two keys say where its
// pause menu is: `menu` the page's number (0 while no menu is open), `entry` the chosen entry.
std::string TraceLine(long pass, FrameKind kind, const Game& game, bool paused = false,
                      int menuPage = 0, int menuEntry = 0);

}  // namespace orbelune
