#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/pacing/Waiter.h"

namespace orbelune {

using SteadyClock = std::chrono::steady_clock;

// Waits for the deadline to the microsecond (a Waiter that has learnt nothing yet).
void WaitUntil(SteadyClock::time_point deadline);

// Where the pacers read the time and wait: the steady clock and a Waiter, unless a test gives
// a clock of its own.
class PaceClock {
public:
    PaceClock() = default;
    virtual ~PaceClock() = default;

    virtual SteadyClock::time_point Now() { return SteadyClock::now(); }
    // Returns at the deadline or after it, never before.
    virtual void Until(SteadyClock::time_point deadline) { waiter_.Until(deadline); }

private:
    Waiter waiter_;
};

// Paces game frames: a frame lasts at least `frame` from its own Start() to the end of Wait().
// The deadline is the frame's own start, not a fixed schedule, so a stalled frame is not
// followed by short ones. This is the one wait of a game frame: its present waits for nothing.
class FramePacer {
public:
    explicit FramePacer(bool noWait = false, std::unique_ptr<PaceClock> clock = nullptr);
    FramePacer(const FramePacer&) = delete;
    FramePacer& operator=(const FramePacer&) = delete;
    virtual ~FramePacer() = default;

    void Start() { start_ = clock_->Now(); }
    void Wait() const;

    // A game frame's length: the game's own 18 ms (a replay may run faster).
    static constexpr std::chrono::microseconds kGameFrame{18'000};

    bool fast;  // no waiting at all
    std::chrono::microseconds frame = kGameFrame;

private:
    std::unique_ptr<PaceClock> clock_;  // what it learns about waking up changes nothing else
    SteadyClock::time_point start_;
};

// Caps presents at `perSecond` on a fixed schedule; after a stall the schedule restarts instead
// of catching up. Menus and credits are paced by it: they run one frame per present.
class PresentCap {
public:
    explicit PresentCap(int perSecond = 60, bool noWait = false,
                        std::unique_ptr<PaceClock> clock = nullptr);
    PresentCap(const PresentCap&) = delete;
    PresentCap& operator=(const PresentCap&) = delete;
    virtual ~PresentCap() = default;

    // Call once per present, after it.
    void Wait();

    bool fast;

private:
    std::unique_ptr<PaceClock> clock_;
    SteadyClock::duration interval_;
    SteadyClock::time_point next_{};
    bool started_ = false;
};

}  // namespace orbelune
