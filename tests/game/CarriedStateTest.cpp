#include "game/CarriedState.h"

#include <gtest/gtest.h>

#include "TempDir.h"
#include "game/Game.h"

namespace orbelune {
namespace {

CarriedState Sample() {
    CarriedState s;
    s.scenery = {{{398, 0}, {796, 4}, {-4, -4}, {1592, 16}, {12, 8}}};
    s.fireStepTimer = 1;
    s.hitTimer = 17;
    s.crashSoundArmed = 0;
    return s;
}

TEST(CarriedStateTest, WhatIsCarriedIntoAGameIsReadBackFromIt) {
    Game game;
    CarryInto(game, Sample());
    EXPECT_TRUE(CarriedFrom(game) == Sample());
    EXPECT_EQ(game.layers[3].offset, 1592);
    EXPECT_EQ(game.player.hitTimer, 17);
}

// A recording reads it once the game has started; that is what the game took over only if
// starting a game leaves it alone, as the rules have it (the scenery scrolls on from where it
// stood).
TEST(CarriedStateTest, StartingAGameLeavesWhatItTakesOver) {
    test::TempDir dir("orbelune-carried");
    Game game{DataPaths(dir.path())};
    game.display.Init(640, 480, 16);
    for (const int stage : {1, 2}) {
        SCOPED_TRACE(stage);
        game.startStage = stage;
        CarryInto(game, Sample());
        const long started = game.gamesStarted;
        StartGame(game);
        EXPECT_TRUE(CarriedFrom(game) == Sample());
        EXPECT_EQ(game.gamesStarted, started + 1);
    }
}

}  // namespace
}  // namespace orbelune
