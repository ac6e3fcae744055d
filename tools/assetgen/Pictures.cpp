// Every picture of the pack with its frame records and masks.
#include "ArtParts.h"
#include "Pack.h"

namespace assetgen {

void WritePictures(const std::filesystem::path& root) {
    const std::filesystem::path image = root / "Image";
    WriteShip(image);
    WriteEnemies(image);
    WriteBosses(image);
    WriteEffects(image);
    WriteHud(image);
    WriteScreens(image);
    WriteLayers(image);
}

}  // namespace assetgen
