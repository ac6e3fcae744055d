#pragma once

#include <array>

#include "gfx/ScrollLayer.h"

namespace orbelune {

class Game;

// What a new game takes over from whatever ran before it (the attract demo, another game): the
// scenery scrolls on from where it stood, and the ship keeps its fire-step clock and its hit
// counters. The scenery is solid, so where it stands decides what the ship runs into; a game
// played again must start from the same.
struct CarriedState {
    struct Scroll {
        int offset = 0;
        int wrap = 0;
        bool operator==(const Scroll&) const = default;
    };
    std::array<Scroll, kLayerCount> scenery{};
    int fireStepTimer = 0;
    int hitTimer = 0;
    int crashSoundArmed = 1;

    bool operator==(const CarriedState&) const = default;
};

CarriedState CarriedFrom(const Game& game);
void CarryInto(Game& game, const CarriedState& state);

}  // namespace orbelune
