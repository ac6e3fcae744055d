#pragma once

#include <array>
#include <memory>
#include <vector>

#include "sound/SoundEffect.h"

namespace orbelune {

class DataPaths;

// The game's sounds by number. A number is the sound's place in the bank's table of files and
// what the trace prints.
namespace sound {
inline constexpr int kShipFire = 0;
inline constexpr int kEnemyHit = 1;
inline constexpr int kEnemyDown = 2;  // its energy has run out
inline constexpr int kStage1Music = 3;
inline constexpr int kShipCrash = 4;
inline constexpr int kBossVolley = 5;
inline constexpr int kBossHitEnds = 6;  // the end of a boss's hit reaction
inline constexpr int kMenuKey = 7;
inline constexpr int kBossDeath = 8;  // and the explosion after it
inline constexpr int kCreditsMusic = 9;
inline constexpr int kTitleMusic = 10;
inline constexpr int kStage2Music = 11;
inline constexpr int kEnemyFire = 12;
inline constexpr int kItemPickUp = 13;
inline constexpr int kStageClear = 14;
}  // namespace sound

inline constexpr int kSoundCount = 15;
inline constexpr int kSoundTableSize = 50;

// Record of the calls the game made, for tests that check which sounds a rule plays.
struct SoundCall {
    enum Kind { kPlay, kPlayLooped, kStop };
    Kind kind;
    int n;
    friend bool operator==(const SoundCall&, const SoundCall&) = default;
};

// What the bank's sounds may hold together once loaded: with the game's pictures and objects
// (about 30 MB) a whole game stays under 128 MB whatever the sound files are.
inline constexpr std::int64_t kMaxBankSoundBytes = 64 * 1024 * 1024;

// Numbered sound effects and music, each with one buffer.
class SoundBank {
public:
    SoundBank() = default;
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    virtual ~SoundBank();

    bool Init(Mixer* device);  // null: no device, every sound stays silent
    void Load(const DataPaths& paths);
    bool Play(int n);
    bool PlayLooped(int n);
    bool Stop(int n);
    // Stop, then Play: a sound still playing starts again from its beginning.
    bool Restart(int n);
    void Release();
    // Reads every sound's samples not read yet (start-up reads only the files' headers).
    void ReadAllSamples();

    // Sound numbers whose buffer is playing now, ascending.
    std::vector<int> Playing() const;

    Mixer* device = nullptr;
    std::int64_t soundBudget = kMaxBankSoundBytes;  // what Load lets the sounds hold together
    std::array<std::unique_ptr<SoundEffect>, kSoundTableSize> effects;
    std::vector<SoundCall>* journal = nullptr;  // when set, every call is appended
};

}  // namespace orbelune
