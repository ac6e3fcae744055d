#include "sound/SoundBank.h"

#include <string_view>

#include "platform/DataPaths.h"
#include "sound/SoundEffect.h"

namespace orbelune {

namespace {

constexpr std::array<std::string_view, kSoundCount> kSoundFiles = {
    "Sound\\bfire.wav",    "Sound\\lboom.wav",     "Sound\\Friend.wav",     "Sound\\Back.wav",
    "Sound\\Crash.wav",    "Sound\\armPhazer.wav", "Sound\\Collision1.wav", "Sound\\Menu3.wav",
    "Sound\\ExploBig.wav", "Sound\\Credit.wav",    "Sound\\Start_Wave.wav", "Sound\\modular3.wav",
    "Sound\\knife01.wav",  "Sound\\Shield2.wav",   "Sound\\WinLevel.wav",
};

}  // namespace

// The mixer must outlive the bank: the effects' buffers belong to it.
SoundBank::~SoundBank() {
    Release();
}

bool SoundBank::Init(Mixer* mixer) {
    device = mixer;
    return true;
}

void SoundBank::Load(const DataPaths& paths) {
    for (int n = 0; n < kSoundCount; ++n) {
        effects[n].reset();
        effects[n] = SoundEffect::Create(device, paths.Resolve(kSoundFiles[n]), 0);
    }
}

bool SoundBank::Play(int n) {
    if (journal != nullptr) {
        journal->push_back({SoundCall::kPlay, n});
    }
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
            if (buffer != nullptr && (buffer->Status() & Mixer::kPlaying)) {
                playing.push_back(n);
                break;
            }
        }
    }
    return playing;
}

}  // namespace orbelune
