// Game pictures reach the window no sooner than 18 ms apart, seen from outside the game: a
// preloaded library timestamps every flip the real binary makes through SDL.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

std::vector<long long> FlipTimes(const std::filesystem::path& log) {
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
TEST(FlipPacing, NoTwoGameFlipsCloserThan18msAndTheGameIsThatOfAFastRun) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const std::string script = "0 Return down\n1 Return up\n0 Space down\n";
    const std::vector<std::string> args = {"--data",   PackDir(), "--stage",     "2",
                                           "--frames", "150",     "--invincible"};
    const auto log = dir / "flips.txt";
    const std::string environment =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=verify_asan_link_order=0 "
        "LD_PRELOAD='" ORBELUNE_PRESENT_LOG_LIBRARY "' ORBELUNE_PRESENT_LOG='" +
        log.string() + "'";
    const GameRun paced = RunBinary(dir, script, environment, {"--windowed", "--scale", "1"}, args);
    ASSERT_EQ(paced.status, 0) << paced.output;
    ASSERT_EQ(paced.trace.size(), 150u) << paced.output;
    for (const TraceRow& row : paced.trace) {
        ASSERT_EQ(row.mode, "game");
    }

    const std::vector<long long> flips = FlipTimes(log);
    ASSERT_EQ(flips.size(), 151u) << "the loading picture and one flip per frame";
    for (std::size_t i = 1; i < flips.size(); ++i) {
        EXPECT_GE(flips[i] - flips[i - 1], 18'000'000) << "ns from flip " << i - 1 << " to " << i;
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
