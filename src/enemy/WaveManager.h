#pragma once

#include <array>
#include <filesystem>
#include <vector>

#include "data/FrameList.h"
#include "data/ReadResult.h"
#include "data/StepList.h"
#include "enemy/Enemy.h"
#include "enemy/Item.h"

namespace orbelune {

class Boss;
class Display;
class Player;
class SoundBank;

inline constexpr int kKindSlots = 20;
inline constexpr int kPatternSlots = 20;

struct WaveEntry {
    int spawnFrame = 0;
    int pattern = 0;
    int kind = 0;
    int speed = 0;
    Enemy enemy;
};

// Runs a stage: map entries join as the stage clock passes them, items drift in, the boss is
// driven, and the stage-end flags are raised.
class WaveManager {
public:
    WaveManager();
    WaveManager(const WaveManager&) = delete;
    WaveManager& operator=(const WaveManager&) = delete;
    virtual ~WaveManager() = default;

    void Update();
    void StampEnemies();
    void UpdateItems(int frame, Player& ship);
    ReadResult LoadMap(const std::filesystem::path& path);
    ReadResult LoadItems(const std::filesystem::path& path);
    // Back to the freshly constructed state (entries, items, slots, counters, flags). The
    // references (player, boss, display, soundBank, ballList) are kept.
    void Reset();

    std::array<Enemy, kKindSlots> kinds{};  // empty slots hold Enemy::Empty()
    std::array<StepList, kPatternSlots> patterns{};
    int afterBossTimer = 0;
    int stage = 0;
    int swapRequest = 0;
    int itemCount = 0;
    int itemTick = 0;
    int stageFrame = 0;
    int entryCount = 0;
    int bossFinished = 0;
    int stageClear = 0;
    std::vector<Item> items;         // itemCount entries
    std::vector<WaveEntry> entries;  // entryCount entries
    Player* player = nullptr;
    Boss* boss = nullptr;
    Display* display = nullptr;
    SoundBank* soundBank = nullptr;
    FrameList* ballList = nullptr;

private:
    void UpdateEntries();
    void UpdateBoss();
};

}  // namespace orbelune
