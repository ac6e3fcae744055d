#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace orbelune {

// The shared pseudo-random generator (the classic C runtime's linear congruential one), reseeded
// from the time of day unless a fixed seed was asked for.
class Random {
public:
    Random() = default;
    virtual ~Random() = default;

    void Seed(std::uint32_t seed) { state_ = seed; }
    // Seeds from the next given seed, else the fixed seed when one was given, else the time in
    // seconds; tells onSeed which.
    void Reseed();
    // 0 .. 32767
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }

    std::optional<std::uint32_t> fixedSeed;
    // The seeds a recorded game chose, handed back in order when it is played again: the time
    // of day would be another.
    std::deque<std::uint32_t> givenSeeds;
    // Told every seed Reseed chooses, so that a game can be recorded.
    std::function<void(std::uint32_t)> onSeed;

private:
    std::uint32_t state_ = 1;
};

}  // namespace orbelune
