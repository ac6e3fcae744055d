#pragma once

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
    void Poll(Player& player, GameMode& mode);
    void Release();

    KeySnapshot* device = nullptr;
};

}  // namespace orbelune
