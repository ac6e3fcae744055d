// The game's sound effects and tunes, synthesised from code.
#include "Pack.h"

namespace assetgen {

void WriteSounds(const std::filesystem::path& root) { (void)root; }

}  // namespace assetgen
