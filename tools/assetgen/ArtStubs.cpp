#include "ArtParts.h"
namespace assetgen {
void WriteScreens(const std::filesystem::path&) {}
}  // namespace assetgen
