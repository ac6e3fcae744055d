// The game's sound effects and tunes, synthesised from code.
#include "Music.h"
#include "Pack.h"
#include "Sfx.h"
#include "Synth.h"

namespace assetgen {
namespace {

// Every sound peaks at -3 dBFS: loud, with room for the mixer to add two at once.
constexpr double kPeak = 0.7079;

void Write(const std::filesystem::path& path, synth::Buffer samples) {
    synth::Normalise(samples, kPeak);
    synth::WriteWave(path, samples);
}

}  // namespace

void WriteSounds(const std::filesystem::path& root) {
    const std::filesystem::path sound = root / "Sound";
    Write(sound / "bfire.wav", sfx::Shot());
    Write(sound / "lboom.wav", sfx::EnemyHit());
    Write(sound / "Friend.wav", sfx::EnemyDown());
    Write(sound / "Back.wav", music::Stage1Tune());
    Write(sound / "Crash.wav", sfx::Crash());
    Write(sound / "armPhazer.wav", sfx::BossFire());
    Write(sound / "Collision1.wav", sfx::BossRecover());
    Write(sound / "Menu3.wav", sfx::MenuBlip());
    Write(sound / "ExploBig.wav", sfx::BigExplosion());
    Write(sound / "Credit.wav", music::CreditsTune());
    Write(sound / "Start_Wave.wav", music::TitleTune());
    Write(sound / "modular3.wav", music::Stage2Tune());
    Write(sound / "knife01.wav", sfx::EnemyShot());
    Write(sound / "Shield2.wav", sfx::PickUp());
    Write(sound / "WinLevel.wav", music::ClearJingle());
}

}  // namespace assetgen
