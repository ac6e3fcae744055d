#pragma once

#include <cstdint>
#include <optional>

namespace orbelune {

// The shared pseudo-random generator (the classic C runtime's linear congruential one), reseeded
// from the time of day unless a fixed seed was asked for.
class Random {
public:
    Random() = default;
    virtual ~Random() = default;

    void Seed(std::uint32_t seed) { state_ = seed; }
    // Seeds from the time in seconds, or from the fixed seed when one was given.
    void Reseed();
    // 0 .. 32767
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    std::optional<std::uint32_t> fixedSeed;

private:
    std::uint32_t state_ = 1;
};

}  // namespace orbelune
