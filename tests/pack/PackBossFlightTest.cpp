// The pack's boss paths flown by the real Boss: whatever paths the random draws pick, every boss
// keeps coming back to the screen.
#include <gtest/gtest.h>

#include <filesystem>

#include "game/Game.h"
#include "game/StageLoader.h"

namespace orbelune {
namespace {

std::filesystem::path Pack() {
    return ORBELUNE_PACK_DIR;
}

class PackBossFlight : public ::testing::TestWithParam<int> {};

TEST_P(PackBossFlight, StaysNearTheScreenOnEveryPathSequence) {
    if (!std::filesystem::exists(Pack() / "Image")) {
        GTEST_SKIP() << "no asset pack";
    }
    Game game{DataPaths(Pack())};
    ASSERT_TRUE(game.display.Init(640, 480, 16));
    LoadStartupAssets(game);
    const BossProfile* profiles[] = {&kStage1Boss, &kMidBoss, &kStage2Boss};
    for (const BossProfile* profile : profiles) {
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            // Twelve seeds with the two parameters give 24 distinct values per boss; seed 2 with
            // parameter 1 gives 15839. The value is in place before SetUpBoss, so it also covers
            // any draw made during set-up.
            game.random.fixedSeed = seed * 7919u + static_cast<std::uint32_t>(GetParam());
            SetUpBoss(game, *profile);
            Boss& boss = game.boss;
            int onScreen = 0;
            for (int frame = 0; frame < 6000; ++frame) {
                boss.Update();
                ASSERT_GT(boss.x, -300) << "seed " << seed << " frame " << frame;
                ASSERT_LT(boss.x, 960) << "seed " << seed << " frame " << frame;
                ASSERT_GT(boss.y, -300) << "seed " << seed << " frame " << frame;
                ASSERT_LT(boss.y, 700) << "seed " << seed << " frame " << frame;
                // Adds 1 for a frame inside the window and 0 otherwise. The wide limits above must
                // hold on every frame, while this count allows short trips off the screen: at most
                // 999 of the 6000 frames.
                onScreen += boss.x > 0 && boss.x < 640 && boss.y >= 0 && boss.y < 400;
            }
            EXPECT_GT(onScreen, 5000) << "seed " << seed;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PackBossFlight, ::testing::Values(0, 1));

}  // namespace
}  // namespace orbelune
