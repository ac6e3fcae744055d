#include "ArtParts.h"
namespace assetgen {
}  // namespace assetgen
