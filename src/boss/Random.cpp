/*
 * Restarts the shared generator from a chosen seed.
 */
#include "boss/Random.h"

#include <ctime>

namespace orbelune {

void Random::Reseed() {
    std::uint32_t seed = fixedSeed ? *fixedSeed : static_cast<std::uint32_t>(std::time(nullptr));
    if (!givenSeeds.empty()) {
        seed = givenSeeds.front();
        givenSeeds.pop_front();
    }
    Seed(seed);
    // Called after Seed, so the new state is already in place.
    if (onSeed) {
        onSeed(seed);
    }
}

}  // namespace orbelune
