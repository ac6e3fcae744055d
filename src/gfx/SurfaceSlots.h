#pragma once

#include "gfx/Display.h"

namespace orbelune {

// What each fixed sprite slot of the Display holds. The far scrolling layer and the full-screen
// pictures use the picture slot instead.
namespace slot {
inline constexpr SurfaceSlot kShip = 0;        // the ship's frames and its shots
inline constexpr SurfaceSlot kFirstLayer = 1;  // scrolling layers 1..4 in slots 1..4
inline constexpr SurfaceSlot kEnemies = 5;
inline constexpr SurfaceSlot kHud = 6;   // score glyphs, energy bar and the enemies' shot
inline constexpr SurfaceSlot kBoss = 7;  // the current boss and its shots
inline constexpr SurfaceSlot kShotHit = 8;
inline constexpr SurfaceSlot kDemoCaptions = 9;
inline constexpr SurfaceSlot kExplosion = 10;
inline constexpr SurfaceSlot kCredits = 11;
inline constexpr SurfaceSlot kStageClear = 13;
inline constexpr SurfaceSlot kItems = 14;
}  // namespace slot

}  // namespace orbelune
