#pragma once

#include <filesystem>

#include "Bmp.h"

namespace assetgen {

// Each writes one group of the pack's pictures with their frame records and masks.
void WriteShip(const std::filesystem::path& image);
void WriteEnemies(const std::filesystem::path& image);
void WriteBosses(const std::filesystem::path& image);
void WriteEffects(const std::filesystem::path& image);
void WriteHud(const std::filesystem::path& image);
void WriteScreens(const std::filesystem::path& image);
void WriteLayers(const std::filesystem::path& image);

// The ship's neutral pose, for the HUD's lives icon and the title pictures.
Canvas ShipPicture();
// Boss pictures for the loading screens (colour key as given).
Canvas CavityKingPicture(Colour key);
Canvas LarynxBossPicture(Colour key);

// Every hostile shot in one family of colours (ArtShots.cpp); the bosses' charge glows use it
// too, so the shot is seen gathering before it flies.
struct Ramp;
const Ramp& HostileShotRamp();
Colour HostileShotRim();
Canvas EnemyShotPicture();   // black key
Canvas KingShotPicture();    // black key
Canvas PolypShotPicture();   // yellow key
Canvas LarynxShotPicture();  // yellow key

// Ship geometry the game reads from the frame records.
inline constexpr int kShipWidth = 32;
inline constexpr int kShipHeight = 24;
inline constexpr int kShipMuzzle = 10;  // pixels above the ship's bottom where a shot starts

}  // namespace assetgen
