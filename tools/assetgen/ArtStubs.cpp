#include "ArtParts.h"
namespace assetgen {
void WriteEnemies(const std::filesystem::path&) {}
void WriteBosses(const std::filesystem::path&) {}
void WriteEffects(const std::filesystem::path&) {}
void WriteHud(const std::filesystem::path&) {}
void WriteScreens(const std::filesystem::path&) {}
}  // namespace assetgen
