// Whole-game costs: a game frame against the bytes it moves, start-up, stage loading, memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "CopyAnchor.h"
#include "boss/Boss.h"
#include "game/Game.h"
#include "game/StageLoader.h"
#include "platform/audio/Mixer.h"
#include "platform/input/KeySnapshot.h"
#include "platform/pacing/Clock.h"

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
    CopyBytesEachIteration(state, bytes);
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

// The same with the game's mixer, as a windowed game starts: the sounds, the other start-up
// files, the demo, then the first menu frame, which asks for the title music.
void BM_StartupToFirstMenuFrameWithSound(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    for (auto _ : state) {
        Mixer mixer;
        {
            Game game{DataPaths(Pack())};
            game.display.Init(kScreenWidth, kScreenHeight, 16);
            game.soundBank.Init(&mixer);
            game.soundBank.Load(game.paths);
            LoadStartupAssets(game);
            game.demo.Load(game.File("Image\\Demo.dmo"));
            game.soundBank.PlayLooped(sound::kTitleMusic);
            game.titleMenu.Frame(game.display, game.paths, 0);
            benchmark::DoNotOptimize(game.display.backBuffer->Pixels());
            state.PauseTiming();  // letting it all go is not start-up
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupToFirstMenuFrameWithSound)->Unit(benchmark::kMillisecond);

// The sound bank's start-up load with the game's mixer: headers only (/0), or with every sound
// played once (/1), which is all the reading the game's sounds cost, wherever it falls.
void BM_LoadSoundBank(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    const bool playEach = state.range(0) != 0;
    for (auto _ : state) {
        Mixer mixer;
        {
            SoundBank bank;
            bank.Init(&mixer);
            bank.Load(DataPaths(Pack()));
            for (int n = 0; playEach && n < kSoundCount; ++n) {
                bank.Play(n);
            }
            benchmark::DoNotOptimize(bank.effects[0].get());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadSoundBank)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
    CopyBytesEachIteration(state, bytes);
}
BENCHMARK(BM_MemcpyPicture)->Unit(benchmark::kMicrosecond);

// What a busy frame shows, counted as the trace counts it.
int OnScreen(const Game& game) {
    const WaveManager& w = game.waveManager;
    int n = game.player.shotCount;
    for (const WaveEntry& e : w.entries) {
        n += e.spawnFrame < w.stageFrame && e.enemy.active == 1;
        for (int i = 0; i < e.enemy.shotCount && i < kEnemyShots; ++i) {
            n += e.enemy.shots[i].alive == 1;
        }
    }
    return n;
}

bool Busy(const Game& game, int stage) {
    if (game.waveManager.stage != stage || game.mode.menuActive != 0) {
        return false;
    }
    if (stage == 1) {
        return OnScreen(game) >= 15;  // enemies, their shots and the ship's
    }
    const Boss* boss = game.waveManager.boss;
    return boss && boss->isMidBoss == 0 && boss->attacking == 1;  // the stage-2 boss firing
}

// Only busy frames are timed: a live, invincible game with fire held and the ship weaving up
// and down, run untimed until the next busy frame.
void BusyFrames(benchmark::State& state, int stage) {
    if (!HavePack(state)) {
        return;
    }
    Game game{DataPaths(Pack())};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    LoadStartupAssets(game);
    KeySnapshot keys;
    keys.keys[scan::kSpace] = 0x80;
    game.keyboard.Init(&keys);
    game.player.invincible = true;
    game.startStage = stage;
    game.mode.menuActive = 0;
    StartGame(game);
    long frame = 0;
    long skipped = 0;
    for (auto _ : state) {
        for (;;) {
            keys.keys[scan::kUp] = (frame / 50) % 2 == 0 ? 0x80 : 0;
            keys.keys[scan::kDown] = (frame / 50) % 2 == 1 ? 0x80 : 0;
            ++frame;
            const bool busy = Busy(game, stage);
            game.keyboard.Poll(game.player, game.mode);
            const auto start = SteadyClock::now();
            RunGameFrame(game);
            const auto end = SteadyClock::now();
            if (game.mode.menuActive == 1) {
                game.mode.menuActive = 0;
                StartGame(game);
            }
            if (busy) {
                state.SetIterationTime(std::chrono::duration<double>(end - start).count());
                break;
            }
            ++skipped;
        }
    }
    state.counters["untimed_frames"] = static_cast<double>(skipped);
    state.counters["peak_MiB"] = PeakResidentMiB();
}

void BM_BusyFrameStage1(benchmark::State& state) {
    BusyFrames(state, 1);
}
BENCHMARK(BM_BusyFrameStage1)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameStage2Boss(benchmark::State& state) {
    BusyFrames(state, 2);
}
BENCHMARK(BM_BusyFrameStage2Boss)->UseManualTime()->Iterations(300)->Unit(benchmark::kMicrosecond);

// The traffic of a busy frame at the least, in bytes read plus bytes written: the work-surface
// fill (written), the far layer (read and written), the middle strips and both near strips
// into both surfaces as keyed blits (source read, destination read and written), the obstacle
// grid's samples of the work surface (one row in eight read), and fifteen 64 x 48 keyed sprites
// for the ship, enemies, shots and HUD. A memcpy of half of it moves as many bytes.
constexpr std::size_t BusyFrameTraffic() {
    const std::size_t screen = kScreenWidth * kScreenHeight * 2;
    const std::size_t row = kScreenWidth * 2;
    const std::size_t keyedMiddle = 3 * row * (193 + 145);
    const std::size_t keyedNear = 2 * 3 * row * (161 + 96);
    const std::size_t grid = row * kScreenHeight / 8;
    const std::size_t sprites = 15 * 3 * 64 * 48 * 2;
    return screen + 2 * screen + keyedMiddle + keyedNear + grid + sprites;
}

void BM_MemcpyBusyFrameTraffic(benchmark::State& state) {
    const std::size_t bytes = BusyFrameTraffic() / 2;
    CopyBytesEachIteration(state, bytes);
}
BENCHMARK(BM_MemcpyBusyFrameTraffic)->Unit(benchmark::kMicrosecond);

// A paced game frame as the game runs it: the frame's work, then the wait out to 18 ms, in
// processor time of the whole process (the wait's sleep lets other work take the caches).
void BM_PacedGameFrame(benchmark::State& state) {
    if (!HavePack(state)) {
        return;
    }
    Game game{DataPaths(Pack())};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    LoadStartupAssets(game);
    KeySnapshot keys;
    keys.keys[scan::kSpace] = 0x80;
    game.keyboard.Init(&keys);
    game.player.invincible = true;
    game.mode.menuActive = 0;
    StartGame(game);
    FramePacer pacer;
    for (auto _ : state) {
        pacer.Start();
        game.keyboard.Poll(game.player, game.mode);
        RunGameFrame(game);
        pacer.Wait();
        if (game.mode.menuActive == 1) {
            game.mode.menuActive = 0;
            StartGame(game);
        }
    }
}
BENCHMARK(BM_PacedGameFrame)
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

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
