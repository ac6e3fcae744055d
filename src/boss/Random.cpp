/*
 * Restarts the generator's sequence; clock reseeds within one second repeat it.
 */
#include "boss/Random.h"

#include <ctime>

namespace orbelune {

void Random::Reseed() {
    Seed(fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(std::time(nullptr)));
}

}  // namespace orbelune
