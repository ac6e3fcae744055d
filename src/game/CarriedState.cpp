/*
 * Copies the scroll state of every scenery layer and three player counters out of one game and
 * into another, leaving the rest of the target alone.
 */
#include "game/CarriedState.h"

#include "game/Game.h"

namespace orbelune {

CarriedState CarriedFrom(const Game& game) {
    CarriedState s;
    for (int k = 0; k < kLayerCount; ++k) {
        s.scenery[k] = {game.layers[k].offset, game.layers[k].wrap};
    }
    s.fireStepTimer = game.player.fireStepTimer;
    s.hitTimer = game.player.hitTimer;
    s.crashSoundArmed = game.player.crashSoundArmed;
    return s;
}

// Mirrors CarriedFrom field by field: a value added to CarriedState but copied in only one of the
// two would reach the game as its default or not at all.
void CarryInto(Game& game, const CarriedState& s) {
    for (int k = 0; k < kLayerCount; ++k) {
        game.layers[k].offset = s.scenery[k].offset;
        game.layers[k].wrap = s.scenery[k].wrap;
    }
    game.player.fireStepTimer = s.fireStepTimer;
    game.player.hitTimer = s.hitTimer;
    game.player.crashSoundArmed = s.crashSoundArmed;
}

}  // namespace orbelune
