// Game frames last no less than 18 ms, seen from outside the game: a preloaded library
// timestamps every flip the real binary makes through SDL, and the main loop's first look at
// the events after each flip, which comes after that frame's end and before the next frame's
// start.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

std::vector<long long> Stamps(const std::filesystem::path& log) {
    std::vector<long long> times;
    std::ifstream in(log);
    long long monotonic = 0;
    long long realtime = 0;
    while (in >> monotonic >> realtime) {
        times.push_back(monotonic);
    }
    return times;
}

// Stage 2 from the first pass (its loading picture is a flip of its own), fire held so the work
// of a frame varies with the shots and the boss's volleys; a real window on SDL's dummy driver.
// Only the lower bound is the rule: how late a loaded machine wakes the game is not.
TEST(FlipPacing, NoGameFrameShorterThan18msAndTheGameIsThatOfAFastRun) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const std::string script = "0 Return down\n1 Return up\n0 Space down\n";
    const std::vector<std::string> args = {"--data",   PackDir(), "--stage",     "2",
                                           "--frames", "150",     "--invincible"};
    const auto flipLog = dir / "flips.txt";
    const auto frameLog = dir / "frames.txt";
    const std::string environment =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0 "
        "LD_PRELOAD='" ORBELUNE_PRESENT_LOG_LIBRARY "' ORBELUNE_PRESENT_LOG='" +
        flipLog.string() + "' ORBELUNE_FRAME_LOG='" + frameLog.string() + "'";
    const GameRun paced = RunBinary(dir, script, environment, {"--windowed", "--scale", "1"}, args);
    ASSERT_EQ(paced.status, 0) << paced.output;
    ASSERT_EQ(paced.trace.size(), 150u) << paced.output;
    for (const TraceRow& row : paced.trace) {
        ASSERT_EQ(row.mode, "game");
    }

    ASSERT_EQ(Stamps(flipLog).size(), 151u) << "the loading picture and one flip per frame";
    // One look at the events after the loading picture and after each frame but the last, which
    // ends the run: between two of them lies one whole game frame.
    const std::vector<long long> between = Stamps(frameLog);
    ASSERT_EQ(between.size(), 150u);
    for (std::size_t i = 1; i < between.size(); ++i) {
        EXPECT_GE(between[i] - between[i - 1], 18'000'000) << "ns for frame " << i - 1;
    }

    TempDir fastDir;
    const GameRun fast = RunGame(fastDir, script, args);
    ASSERT_EQ(fast.trace.size(), paced.trace.size()) << fast.output;
    for (std::size_t i = 0; i < fast.trace.size(); ++i) {
        // The sounds playing are left out: a real audio device plays them out in real time.
        ASSERT_EQ(fast.trace[i].v, paced.trace[i].v) << "pass " << i;
    }
}

}  // namespace
}  // namespace orbelune::e2e
