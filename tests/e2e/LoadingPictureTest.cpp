// A stage's loading picture stays on screen for a second when the game is paced, and nothing
// the game does (frames, sounds, trace) depends on it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e/Harness.h"
#include "game/Game.h"
#include "game/StageLoader.h"

namespace orbelune::e2e {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

TEST(LoadingPicture, StaysOnScreenWhileTheStageLoadsBehindIt) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    Game game{DataPaths(PackDir())};
    ASSERT_TRUE(game.display.Init(kScreenWidth, kScreenHeight, 16));
    LoadStartupAssets(game);
    game.loadingHold = std::chrono::milliseconds(250);
    const auto start = Clock::now();
    LoadStage(game, 2);
    EXPECT_GE(SecondsSince(start), 0.25);
    // Nothing was drawn over it: the last picture presented is the loading picture.
    auto picture = LoadBitmapSurface(game.File("Image\\2\\후두왕로딩.bmp"), false);
    ASSERT_NE(picture, nullptr);
    int differ = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            differ += game.display.backBuffer->Pixel(x, y) != picture->Pixel(x, y);
        }
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(game.waveManager.stage, 2) << "the stage is loaded when the hold ends";
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Enter on the menu starts stage 1 at pass 3: paced, the run lasts at least the hold; fast, it
// does not wait; both write the same trace.
TEST(LoadingPicture, IsHeldASecondWhenPacedAndTheTraceIsTheSame) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    std::ofstream(dir / "input.txt") << "3 Return down\n4 Return up\n";
    auto run = [&](const std::string& pace, const std::string& trace) {
        const std::string command = std::string("'") + ORBELUNE_BINARY +
                                    "' --headless --seed 7 --frames 8 --data '" + PackDir() +
                                    "' --input '" + (dir / "input.txt").string() + "' --trace '" +
                                    (dir / trace).string() + "' " + pace + " > /dev/null 2>&1";
        const auto start = Clock::now();
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return SecondsSince(start);
    };
    run("--fast", "fast.jsonl");
    EXPECT_GE(run("", "paced.jsonl"), 1.0);
    const std::string fast = ReadAll(dir / "fast.jsonl");
    EXPECT_FALSE(fast.empty());
    EXPECT_EQ(ReadAll(dir / "paced.jsonl"), fast);
    EXPECT_EQ(ReadTrace(dir / "paced.jsonl").back().mode, "game");
}

}  // namespace
}  // namespace orbelune::e2e
