// A live game steered by scripted keys, through the real binary and the asset pack.
#include <gtest/gtest.h>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

TEST(Ship, HeldSpaceAndLeftFireEveryFourteenFramesAndStopAtTheLeftEdge) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    // Enter starts the game before pass 3's frame; Up takes the ship into open space first.
    const GameRun run = RunGame(dir,
                                "3 Return down\n4 Return up\n"
                                "3 Space down\n3 Left down\n3 Up down\n33 Up up\n",
                                {"--data", PackDir(), "--frames", "80"});
    ASSERT_EQ(run.trace.size(), 80u) << run.output;
    EXPECT_EQ(run.trace[3].mode, "game");
    EXPECT_EQ(run.trace[3]["x"], 96);
    EXPECT_EQ(run.trace[14]["x"], 52);
    for (int pass = 15; pass < 80; ++pass) {
        EXPECT_EQ(run.trace[pass]["x"], 50) << "pass " << pass;
        EXPECT_EQ(run.trace[pass]["inPlay"], 1) << "pass " << pass;
    }
    // The first shot leaves in the 14th frame of the fire animation, then one every 14.
    long previous = 0;
    std::vector<int> launches;
    for (int pass = 3; pass < 80; ++pass) {
        const long shots = run.trace[pass]["pshots"];
        if (shots > previous) {
            launches.push_back(pass);
            const auto& snd = run.trace[pass].snd;
            EXPECT_NE(std::find(snd.begin(), snd.end(), 0), snd.end()) << "pass " << pass;
        }
        previous = shots;
    }
    EXPECT_EQ(launches, (std::vector<int>{16, 30, 44, 58, 72}));
}

}  // namespace
}  // namespace orbelune::e2e
