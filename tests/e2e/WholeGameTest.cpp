// A whole game through the real binary and the asset pack: stage 1 and its boss, stage 2 with
// the mid-boss and the boss, and back to the title menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

// Enter starts the game; fire is held and the ship weaves up and down through the corridor, so
// its shots sweep every height a boss can fly at.
std::string WeavingScript() {
    std::ostringstream s;
    s << "3 Return down\n4 Return up\n3 Space down\n";
    for (int pass = 5; pass < 40000; pass += 100) {
        s << pass << " Up down\n" << pass + 50 << " Up up\n";
        s << pass + 50 << " Down down\n" << pass + 100 << " Down up\n";
    }
    return s.str();
}

bool Playing(const TraceRow& row, int sound) {
    return std::find(row.snd.begin(), row.snd.end(), sound) != row.snd.end();
}

// The first pass at or after `from` for which `pred` holds; -1 when none does.
template <typename Pred>
long Find(const std::vector<TraceRow>& t, long from, Pred pred) {
    for (long i = std::max(from, 0L); i < static_cast<long>(t.size()); ++i) {
        if (pred(t[i])) {
            return i;
        }
    }
    return -1;
}

TEST(WholeGame, BothStagesAndAllThreeBossesThenTheTitleMenu) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const GameRun run =
        RunGame(dir, WeavingScript(), {"--data", PackDir(), "--frames", "32000", "--invincible"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& t = run.trace;
    ASSERT_EQ(t.size(), 32000u);

    // Stage 1: the boss waits for stage frame 5000, then dies and scores once in the next frame.
    const long boss1Dies = Find(t, 0, [](const TraceRow& r) { return r["bAlive"] == 0; });
    ASSERT_GT(boss1Dies, 0) << "the stage-1 boss never died";
    EXPECT_EQ(t[boss1Dies]["stage"], 1);
    EXPECT_GT(t[boss1Dies]["sf"], 5000);
    EXPECT_EQ(t[boss1Dies + 1]["score"], t[boss1Dies]["score"] + 6000);
    EXPECT_TRUE(Playing(t[boss1Dies], 3));

    // The pass that clears stage 1 already ends with stage 2 loaded (the trace is written after
    // the stage-end steps): the mid-boss waits; the ship keeps its score, lives and energy.
    const long stage2 = Find(t, boss1Dies, [](const TraceRow& r) { return r["stage"] == 2; });
    ASSERT_GT(stage2, boss1Dies);
    EXPECT_EQ(t[stage2]["bMid"], 1);
    EXPECT_EQ(t[stage2]["bEnergy"], 10);
    EXPECT_EQ(t[stage2]["sf"], 0);
    EXPECT_EQ(t[stage2]["score"], t[stage2 - 1]["score"]);
    EXPECT_EQ(t[stage2]["lives"], t[stage2 - 1]["lives"]);
    EXPECT_EQ(t[stage2 + 1].mode, "game");
    EXPECT_TRUE(Playing(t[stage2 + 1], 11));
    EXPECT_FALSE(Playing(t[stage2 + 1], 3));

    // While the mid-boss is the current boss the stage clock stands at 5001.
    const long midFight = Find(t, stage2, [](const TraceRow& r) { return r["sf"] == 5001; });
    ASSERT_GT(midFight, stage2);
    const long swap = Find(t, midFight, [](const TraceRow& r) { return r["swap"] == 1; });
    ASSERT_GT(swap, midFight) << "the mid-boss was never replaced";
    for (long i = midFight; i <= swap; ++i) {
        ASSERT_EQ(t[i]["sf"], 5001) << "pass " << i;
    }
    EXPECT_EQ(t[swap]["bMid"], 0);
    EXPECT_EQ(t[swap]["bEnergy"], 20);
    EXPECT_EQ(t[swap]["bAlive"], 1);

    // The stage-2 boss comes after stage frame 9000; its death ends the game.
    const long boss2Dies =
        Find(t, swap, [](const TraceRow& r) { return r["bAlive"] == 0 && r["bMid"] == 0; });
    ASSERT_GT(boss2Dies, swap) << "the stage-2 boss never died";
    EXPECT_GT(t[boss2Dies]["sf"], 9000);
    EXPECT_EQ(t[boss2Dies + 1]["score"], t[boss2Dies]["score"] + 10000);
    const long menu = Find(t, boss2Dies, [](const TraceRow& r) { return r.mode == "menu"; });
    ASSERT_GT(menu, boss2Dies);
    EXPECT_EQ(t[menu - 1]["clear"], 1);
    EXPECT_EQ(t[menu - 1]["menuActive"], 1);
    // The stage-clear picture lasts 152 frames after the explosion, as after the stage-1 boss.
    EXPECT_EQ(menu - 1 - boss2Dies, stage2 - boss1Dies);
    EXPECT_FALSE(Playing(t[menu - 1], 3));
    EXPECT_FALSE(Playing(t[menu - 1], 11));
    EXPECT_TRUE(Playing(t[menu], 10));
}

}  // namespace
}  // namespace orbelune::e2e
