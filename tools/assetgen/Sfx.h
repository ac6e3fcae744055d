#pragma once

// The game's sound effects, each a short mono buffer at synth::kRate, not yet levelled.
#include "Synth.h"

namespace assetgen::sfx {

synth::Buffer Shot();          // the ship fires
synth::Buffer EnemyHit();      // a shot strikes an enemy
synth::Buffer EnemyDown();     // an enemy is destroyed
synth::Buffer Crash();         // the ship is hit
synth::Buffer BossFire();      // a boss opens fire
synth::Buffer BossRecover();   // a boss's hit reaction ends
synth::Buffer MenuBlip();      // title menu keys
synth::Buffer BigExplosion();  // a boss blows up
synth::Buffer EnemyShot();     // an enemy fires an aimed shot
synth::Buffer PickUp();        // an energy orb is collected

}  // namespace assetgen::sfx
