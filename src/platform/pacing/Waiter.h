#pragma once

#include <array>
#include <chrono>
#include <cstdint>

namespace orbelune {

// Waits for a deadline to the microsecond at little processor cost: it sleeps until shortly
// before the deadline and spins the rest. How long before is learnt from how late this system
// has woken it lately: a desktop wakes a sleeper within tens of microseconds, a virtual machine
// whose processor went idle can take a millisecond, and a fixed margin would either burn a core
// on the first or miss the deadline on the second.
class Waiter {
public:
    using Clock = std::chrono::steady_clock;

    Waiter() = default;
    virtual ~Waiter() = default;

    void Until(Clock::time_point deadline);

    // How long before a deadline the next wait stops sleeping.
    Clock::duration Margin() const;

    static constexpr auto kLeast = std::chrono::microseconds(100);
    static constexpr auto kMost = std::chrono::microseconds(2'000);

private:
    // Lateness of the recent wake-ups, in microseconds; the margin covers all but the latest
    // few of them, so a rare stall does not set it.
    std::array<std::int32_t, 32> late_{};
    int count_ = 0;
    int next_ = 0;
};

}  // namespace orbelune
