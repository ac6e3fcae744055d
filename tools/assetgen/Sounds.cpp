// The game's sound effects and tunes, synthesised from code, and the level plan they are mixed by.
#include <cmath>

#include "Music.h"
#include "Pack.h"
#include "Sfx.h"
#include "Synth.h"

namespace assetgen {
namespace {

// The level plan. The game's mixer adds every playing sound at full volume and clips the sum,
// and up to six sounds play at once (the stage music, the ship's shot, a crash, a germ bursting,
// a boss firing, an enemy's shot). So no sound peaks near full scale: each is normalised to the
// peak given here, and the peaks of the loudest moment of a game (a boss blowing up over the
// music while the ship is hit and fires: music + ExploBig + Crash + bfire) add up to -0.3 dBFS.
// Everything else that can sound at once is quieter than that.
//
// - Music and the stage-clear jingle at -10 dBFS: the bed that every effect sits on.
// - Rare, big events near the music: a boss blowing up -10, the ship hit -12, a germ bursting
//   and a pick-up -14.
// - Frequent sounds under it: an enemy hit -17, a boss's recovery clang -16, an enemy's shot
//   -20, a boss's volley -19, the title menu's tick -20, and the ship's own shot, heard four
//   times a second for the whole game, softest of all at -22.
// tests/pack checks every peak, the loudness of the frequent sounds against their music, and
// a whole game's mix for clipped samples.
struct Level {
    const char* file;
    double peakDb;
};

double Gain(double db) {
    return std::pow(10.0, db / 20.0);
}

void Write(const std::filesystem::path& sound, const Level& level, synth::Buffer samples) {
    synth::Normalise(samples, Gain(level.peakDb));
    synth::WriteWave(sound / level.file, samples);
}

}  // namespace

void WriteSounds(const std::filesystem::path& root) {
    const std::filesystem::path sound = root / "Sound";
    Write(sound, {"bfire.wav", -22}, sfx::Shot());
    Write(sound, {"lboom.wav", -17}, sfx::EnemyHit());
    Write(sound, {"Friend.wav", -14}, sfx::EnemyDown());
    Write(sound, {"Back.wav", -10}, music::Stage1Tune());
    Write(sound, {"Crash.wav", -12}, sfx::Crash());
    Write(sound, {"armPhazer.wav", -19}, sfx::BossFire());
    Write(sound, {"Collision1.wav", -16}, sfx::BossRecover());
    Write(sound, {"Menu3.wav", -20}, sfx::MenuBlip());
    Write(sound, {"ExploBig.wav", -10}, sfx::BigExplosion());
    Write(sound, {"Credit.wav", -10}, music::CreditsTune());
    Write(sound, {"Start_Wave.wav", -10}, music::TitleTune());
    Write(sound, {"modular3.wav", -10}, music::Stage2Tune());
    Write(sound, {"knife01.wav", -20}, sfx::EnemyShot());
    Write(sound, {"Shield2.wav", -14}, sfx::PickUp());
    Write(sound, {"WinLevel.wav", -10}, music::ClearJingle());
}

}  // namespace assetgen
