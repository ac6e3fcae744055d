// Whole-game costs: a game frame against the bytes it moves, start-up, stage loading, memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "app/Game.h"
#include "platform/Clock.h"
#include "platform/KeySnapshot.h"

namespace orbelune {
namespace {

std::filesystem::path Pack() {
    return ORBELUNE_PACK_DIR;
}

bool HavePack(benchmark::State& state) {
    if (std::filesystem::exists(Pack() / "Image")) {
        return true;
    }
    state.SkipWithError("no asset pack");
    return false;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// A live game in stage 1, the ship holding fire, as the main loop would run it (no pacing).
void BM_GameFrame(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    Game game{DataPaths(Pack())};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    LoadStartupAssets(game);
    KeySnapshot keys;
    keys.keys[scan::kSpace] = 0x80;
    game.keyboard.Init(&keys);
    game.mode.menuActive = 0;
    StartGame(game);
    for (auto _ : state) {
        game.keyboard.Poll(game.player, game.mode);
        RunGameFrame(game);
        if (game.mode.menuActive == 1) {  // the run may end the game: start another
            game.mode.menuActive = 0;
            StartGame(game);
        }
    }
    state.counters["peak_MiB"] = PeakResidentMiB();
}
BENCHMARK(BM_GameFrame)->Unit(benchmark::kMicrosecond);

// The bytes a game frame moves at the least: the work-surface fill, the far layer, both middle
// strips, both near strips twice (screen and work surface).
void BM_MemcpyGameFrameBytes(benchmark::State& state) {
    const std::size_t screen = kScreenWidth * kScreenHeight * 2;
    const std::size_t bytes =
        screen * 2 + kScreenWidth * 2 * (193 + 145) + 2 * kScreenWidth * 2 * (161 + 96);
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyGameFrameBytes)->Unit(benchmark::kMicrosecond);

// From nothing to the first title menu frame on screen (no sound device).
void BM_StartupToFirstMenuFrame(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    for (auto _ : state) {
        Game game{DataPaths(Pack())};
        game.display.Init(kScreenWidth, kScreenHeight, 16);
        game.soundBank.Init(nullptr);
        game.soundBank.Load(game.paths);
        LoadStartupAssets(game);
        game.demo.Load(game.File("Image\\Demo.dmo"));
        game.titleMenu.Frame(game.display, game.paths, 0);
        benchmark::DoNotOptimize(game.display.backBuffer->Pixels());
    }
}
BENCHMARK(BM_StartupToFirstMenuFrame)->Unit(benchmark::kMillisecond);

void BM_LoadStage2(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    Game game{DataPaths(Pack())};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    LoadStartupAssets(game);
    for (auto _ : state) {
        LoadStage(game, 2);
    }
}
BENCHMARK(BM_LoadStage2)->Unit(benchmark::kMillisecond);

// The title menu reads its picture from its file in every frame.
void BM_TitleMenuFrame(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    Game game{DataPaths(Pack())};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    int selection = 0;
    for (auto _ : state) {
        game.titleMenu.Frame(game.display, game.paths, selection);
    }
}
BENCHMARK(BM_TitleMenuFrame)->Unit(benchmark::kMicrosecond);

// The title menu's anchor: one copy of a 640 x 480 picture.
void BM_MemcpyPicture(benchmark::State& state) {
    const std::size_t bytes = kScreenWidth * kScreenHeight * 2;
    std::vector<char> from(bytes, 1);
    std::vector<char> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MemcpyPicture)->Unit(benchmark::kMicrosecond);

// Paced game frames: the spread of frame lengths and the processor time spent per second.
void BM_PacedFrames(benchmark::State& state) {
    FramePacer pacer;
    double shortest = 1e9;
    double longest = 0;
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        pacer.Start();
        pacer.Wait();
        const double ms =
            std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        shortest = std::min(shortest, ms);
        longest = std::max(longest, ms);
    }
    state.counters["shortest_ms"] = shortest;
    state.counters["longest_ms"] = longest;
}
BENCHMARK(BM_PacedFrames)->Iterations(200)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
}  // namespace orbelune
