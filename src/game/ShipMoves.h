#pragma once

#include <array>
#include <cstdint>

namespace orbelune {

class Player;

// One frame's steering of the ship, in the demo file's terms.
struct ShipMoves {
    int horizontal = 0;  // 1 left, 2 right, anything else neither
    int vertical = 0;    // 1 up, 2 down, anything else neither
    bool fire = false;
};

// What the held keys ask for: the arrows or the keypad's 4, 6, 8 and 2 (left before right, up
// before down), and fire from Space only while the ship is ready to fire.
ShipMoves MovesFromKeys(const std::array<std::uint8_t, 256>& keys, bool fireReady);

// The one way the ship is steered, by the keyboard and by the demo alike: 4 pixels each way
// asked for with its control command (neutral first, fire last), then the ship is kept within
// x 50..600 and y 0..400.
void ApplyMoves(Player& player, const ShipMoves& moves);

}  // namespace orbelune
