#pragma once

#include <string>

namespace orbelune {

class Game;

enum class FrameKind { kMenu, kCredits, kGame, kDemo };

// One JSON object of the trace: the state after a pass's frame, keys in a fixed order. A pass
// with the pause menu open is a pass of a paused game, in which no frame ran (`paused` 1); the
// last two keys say where the menu is: `menu` the page's number (0 while no menu is open),
// `entry` the chosen entry.
std::string TraceLine(long pass, FrameKind kind, const Game& game, int menuPage = 0,
                      int menuEntry = 0);

}  // namespace orbelune
