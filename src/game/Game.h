#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "boss/Boss.h"
#include "boss/Random.h"
#include "data/FrameList.h"
#include "data/StepList.h"
#include "enemy/Enemy.h"
#include "enemy/WaveManager.h"
#include "game/Credits.h"
#include "game/DemoTrack.h"
#include "game/GameMode.h"
#include "game/Keyboard.h"
#include "game/TitleMenu.h"
#include "gfx/AnimatedEffect.h"
#include "gfx/Display.h"
#include "gfx/ScrollLayer.h"
#include "platform/files/DataPaths.h"
#include "platform/input/Message.h"
#include "platform/pacing/Clock.h"
#include "player/Player.h"
#include "player/Shot.h"
#include "sound/SoundBank.h"

namespace orbelune {

inline constexpr int kEnemyKinds = 10;
inline constexpr int kPatternTable = 10;

// Owns one of every game object, in the order the game constructs them, and wires their
// references. main() makes the only one; a test makes its own.
class Game {
public:
    explicit Game(DataPaths paths = {});
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    virtual ~Game();

    DataPaths paths;
    Random random;
    Display display;
    Player player;
    std::array<ScrollLayer, kLayerCount> layers{};
    // The frame arrays (with their masks) of the three enemy kinds; kinds[k].frames points here.
    std::array<std::vector<AnimFrame>, 3> kindFrames{};
    std::array<Enemy, kEnemyKinds> kinds{};
    std::array<StepList, kPatternTable> patterns{};
    WaveManager waveManager;
    SoundBank soundBank;
    Shot enemyShotTemplate;
    Shot bossShotTemplate;
    Boss boss;
    AnimatedEffect explosion;
    Credits credits;
    FrameList ballList;
    Keyboard keyboard;
    DemoTrack demo;
    GameMode mode;
    TitleMenu titleMenu;

    // Stage a new game starts at: 1, or 2 with the practice option.
    int startStage = 1;
    // Games started so far, the attract demo's too: a new one is told from the last by this.
    long gamesStarted = 0;
    // A game frame lasts 18 ms from its own start. Fast (no waiting) unless the program says
    // otherwise: tests and tools run frames back to back.
    FramePacer pacer{true};
    // How long a stage's loading picture stays on screen at the least: the stage loads behind it
    // and starts when the time is up. Zero (tests, --fast) holds it only while loading.
    std::chrono::milliseconds loadingHold{0};

    // Resolved path of one of the game's own file names.
    std::filesystem::path File(std::string_view gameName) const { return paths.Resolve(gameName); }
};

// Start-up and per-frame steps of the whole game.
void LoadStartupAssets(Game& game);
void StartGame(Game& game);
void RunGameFrame(Game& game);
// Escape in a game: back to the title menu, the stage's music stopped.
void LeaveToMenu(Game& game);
// The title menu: one frame of it (its music, the selected entry's picture, and after 500 idle
// frames the attract demo), and what a key does there; true when the player chose the exit.
void RunMenuFrame(Game& game);
bool MenuKey(Game& game, VirtualKey key);
void ReleaseGameData(Game& game);

}  // namespace orbelune
