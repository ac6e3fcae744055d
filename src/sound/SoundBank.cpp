/*
 * Keeps the game's sounds by number: Init stores the mixer, Load creates effects from the table of
 * files within a shared byte budget, and the play and stop calls pass a number's effect on to
 * SoundEffect. Init comes before Load, which hands the stored mixer to each effect. With a journal
 * set, calls are recorded before the number is checked, so those that make no sound show up too.
 */
#include "sound/SoundBank.h"

#include <string_view>

#include "platform/files/DataPaths.h"
#include "platform/files/FileWarnings.h"
#include "sound/SoundEffect.h"
#include "sound/WaveFile.h"

namespace orbelune {

namespace {

struct SoundFile {
    int number;
    std::string_view file;
};

constexpr std::array<SoundFile, kSoundCount> kSoundFiles = {{
    {sound::kShipFire, "Sound\\bfire.wav"},
    {sound::kEnemyHit, "Sound\\lboom.wav"},
    {sound::kEnemyDown, "Sound\\Friend.wav"},
    {sound::kStage1Music, "Sound\\Back.wav"},
    {sound::kShipCrash, "Sound\\Crash.wav"},
    {sound::kBossVolley, "Sound\\armPhazer.wav"},
    {sound::kBossHitEnds, "Sound\\Collision1.wav"},
    {sound::kMenuKey, "Sound\\Menu3.wav"},
    {sound::kBossDeath, "Sound\\ExploBig.wav"},
    {sound::kCreditsMusic, "Sound\\Credit.wav"},
    {sound::kTitleMusic, "Sound\\Start_Wave.wav"},
    {sound::kStage2Music, "Sound\\modular3.wav"},
    {sound::kEnemyFire, "Sound\\knife01.wav"},
    {sound::kItemPickUp, "Sound\\Shield2.wav"},
    {sound::kStageClear, "Sound\\WinLevel.wav"},
}};

// Load goes by position and does not read the number field, so a swapped row would play the wrong
// file; this check stops the build instead.
constexpr bool EveryNumberIsItsPlace() {
    for (int n = 0; n < kSoundCount; ++n) {
        if (kSoundFiles[n].number != n) {
            return false;
        }
    }
    return true;
}
static_assert(EveryNumberIsItsPlace(), "the table of sound files is in sound-number order");

}  // namespace

// The mixer must outlive the bank: the effects' buffers belong to it.
SoundBank::~SoundBank() {
    Release();
}

bool SoundBank::Init(Mixer* mixer) {
    device = mixer;
    return true;
}

// A sound that would take the bank past its budget is refused like a sound too long on its own:
// named once, and silent. It is refused before its samples and buffer are made.
void SoundBank::Load(const DataPaths& paths) {
    std::int64_t total = 0;
    for (int n = 0; n < kSoundCount; ++n) {
        // Dropped first, so a repeated Load does not hold the old effect while making the new one.
        effects[n].reset();
        const std::filesystem::path file = paths.Resolve(kSoundFiles[n].file);
        std::int64_t held = 0;
        // With a budget of 64 MB and 60 MB held, a sound gets 4 MB of room. A refused one adds
        // nothing to the total, so a smaller one after it may still fit.
        const std::int64_t room = soundBudget - total;
        // Only the headers are read now; each sound's samples when it first plays.
        effects[n] = SoundEffect::Create(device, file, 0, &held, room, SampleRead::kAtFirstPlay);
        if (effects[n] == nullptr) {
            // Only a size beyond the room is put down to the budget; other failures get no warning
            // here.
            if (held > room) {
                WarnUnusableFile(file, "the game's sounds would take more than " +
                                           Megabytes(soundBudget) +
                                           " together; this one is left out");
            }
            continue;
        }
        total += held;
    }
}

bool SoundBank::Play(int n) {
    if (journal != nullptr) {
        journal->push_back({SoundCall::kPlay, n});
    }
    // The range is the 50 slots, not the 15 files: Load leaves 15 to 49 empty, and those pass a
    // null effect on.
    return n >= 0 && n < kSoundTableSize && SoundEffect::Play(effects[n].get(), false);
}

bool SoundBank::PlayLooped(int n) {
    if (journal != nullptr) {
        journal->push_back({SoundCall::kPlayLooped, n});
    }
    return n >= 0 && n < kSoundTableSize && SoundEffect::Play(effects[n].get(), true);
}

bool SoundBank::Stop(int n) {
    if (journal != nullptr) {
        journal->push_back({SoundCall::kStop, n});
    }
    return n >= 0 && n < kSoundTableSize && SoundEffect::Stop(effects[n].get());
}

bool SoundBank::Restart(int n) {
    // The result is dropped, as the sound need not be playing. A journal gets a stop and then a
    // play.
    Stop(n);
    return Play(n);
}

void SoundBank::ReadAllSamples() {
    for (const std::unique_ptr<SoundEffect>& effect : effects) {
        SoundEffect::ReadSamples(effect.get());
    }
}

void SoundBank::Release() {
    for (std::unique_ptr<SoundEffect>& effect : effects) {
        effect.reset();
    }
}

std::vector<int> SoundBank::Playing() const {
    std::vector<int> playing;
    for (int n = 0; n < kSoundTableSize; ++n) {
        const SoundEffect* effect = effects[n].get();
        if (effect == nullptr) {
            continue;
        }
        for (const SoundBuffer& buffer : effect->buffers) {
            // Status is a set of flags, hence the mask. One playing buffer is enough, and the
            // break keeps a number from being listed twice.
            if (buffer != nullptr && (buffer->Status() & Mixer::kPlaying)) {
                playing.push_back(n);
                break;
            }
        }
    }
    return playing;
}

}  // namespace orbelune
