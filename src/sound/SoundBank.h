#pragma once

#include <array>
#include <memory>
#include <vector>

#include "sound/SoundEffect.h"

namespace orbelune {

class DataPaths;

inline constexpr int kSoundCount = 15;
inline constexpr int kSoundTableSize = 50;

// Record of the calls the game made, for tests that check which sounds a rule plays.
struct SoundCall {
    enum Kind { kPlay, kPlayLooped, kStop };
    Kind kind;
    int n;
    friend bool operator==(const SoundCall&, const SoundCall&) = default;
};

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
    void Release();

    // Sound numbers whose buffer is playing now, ascending.
    std::vector<int> Playing() const;

    Mixer* device = nullptr;
    std::array<std::unique_ptr<SoundEffect>, kSoundTableSize> effects;
    std::vector<SoundCall>* journal = nullptr;  // when set, every call is appended
};

}  // namespace orbelune
