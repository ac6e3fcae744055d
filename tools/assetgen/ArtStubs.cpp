#include "ArtParts.h"
namespace assetgen {
void WriteBosses(const std::filesystem::path&) {}
void WriteScreens(const std::filesystem::path&) {}
}  // namespace assetgen
