// Every picture of the pack with its frame records and masks.
#include "Pack.h"

namespace assetgen {

void WritePictures(const std::filesystem::path& root) { (void)root; }

}  // namespace assetgen
