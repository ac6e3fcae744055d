// Enemy and boss paths, stage maps, item placements and the demo track.
#include "Pack.h"

namespace assetgen {

void WriteScripts(const std::filesystem::path& root) { (void)root; }

}  // namespace assetgen
