#pragma once

#include <optional>

#include "game/ShipMoves.h"

namespace orbelune {

class KeySnapshot;
class Player;
struct GameMode;

// Turns the key snapshot into the ship's moves and control commands in a live game frame.
class Keyboard {
public:
    Keyboard() = default;
    virtual ~Keyboard() = default;

    bool Init(KeySnapshot* keys);
    void Activate(bool active);
    // The moves it made, or nothing when the keyboard could not be read and no command was sent.
    std::optional<ShipMoves> Poll(Player& player, GameMode& mode);
    void Release();

    KeySnapshot* device = nullptr;
};

}  // namespace orbelune
