// Stage 1's waves through the real binary and the asset pack.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

std::vector<long> SpawnFrames() {
    std::ifstream in(std::filesystem::path(PackDir()) / "Image" / "Stage1.map");
    long count = 0;
    in >> count;
    std::vector<long> frames;
    long spawn = 0, pattern = 0, kind = 0, speed = 0;
    while (static_cast<long>(frames.size()) < count && in >> spawn >> pattern >> kind >> speed) {
        frames.push_back(spawn);
    }
    return frames;
}

// True when d is a sum of enemy scores (200, 300, 400), as when several fall in one frame.
bool IsEnemyScore(long d) {
    return d >= 200 && d % 100 == 0;
}

TEST(Waves, EnemiesJoinAtTheirSpawnFramesAndScoreInTheirSteps) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    const std::vector<long> spawns = SpawnFrames();
    ASSERT_FALSE(spawns.empty());
    const long first = *std::min_element(spawns.begin(), spawns.end());

    TempDir dir;
    const GameRun run =
        RunGame(dir, "3 Return down\n4 Return up\n3 Space down\n3 Up down\n30 Up up\n",
                {"--data", PackDir(), "--frames", "3000", "--invincible"});
    ASSERT_EQ(run.trace.size(), 3000u) << run.output;

    long previousScore = 0;
    bool joined = false;
    for (const TraceRow& row : run.trace) {
        if (row.mode != "game") {
            continue;
        }
        const long sf = row["sf"];
        const long passed =
            std::count_if(spawns.begin(), spawns.end(), [sf](long s) { return s < sf; });
        EXPECT_LE(row["enemies"], passed) << "pass " << row["n"];
        if (sf <= first) {
            EXPECT_EQ(row["enemies"], 0) << "pass " << row["n"];
        } else if (!joined) {
            // The first entry counts from the frame whose advanced clock has passed it.
            EXPECT_GE(row["enemies"], 1) << "pass " << row["n"];
            joined = true;
        }
        const long delta = row["score"] - previousScore;
        EXPECT_TRUE(delta == 0 || IsEnemyScore(delta)) << "pass " << row["n"] << " +" << delta;
        previousScore = row["score"];
        EXPECT_EQ(row["lives"], 5);
        EXPECT_EQ(row["energy"], 10);
    }
    EXPECT_TRUE(joined);
    EXPECT_GT(previousScore, 0) << "held fire hit nothing in 3000 frames";
}

}  // namespace
}  // namespace orbelune::e2e
