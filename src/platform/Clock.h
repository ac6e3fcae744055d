#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace orbelune {

using SteadyClock = std::chrono::steady_clock;

// Milliseconds on a steady clock (wraps after 49 days, like the tick count it stands for).
std::uint32_t TickCount();

// Sleeps until about 0.2 ms before the deadline and spins the rest: the deadline is met to the
// microsecond while almost no processor time goes into waiting.
void WaitUntil(SteadyClock::time_point deadline);

// Paces game frames: a frame lasts at least `frame` from its own Start() to the end of Wait().
// The deadline is the frame's own start, not a fixed schedule, so a stalled frame is not
// followed by short ones.
class FramePacer {
public:
    explicit FramePacer(bool noWait = false) : fast(noWait) {}
    virtual ~FramePacer() = default;

    void Start() { start_ = SteadyClock::now(); }
    void Wait() const;

    bool fast;  // no waiting at all
    std::chrono::microseconds frame{18'000};

private:
    SteadyClock::time_point start_ = SteadyClock::now();
};

// Caps presents at `perSecond` on a fixed schedule, so a vsync that does block at the same rate
// is hardly ever waited on twice; after a stall the schedule restarts instead of catching up.
// It also keeps flips at least `minimumGap` apart: a game frame's flip comes at whatever point
// of the frame its work ends, so two frames of 18 ms whose work differs would otherwise show
// closer together than 18 ms.
class PresentCap {
public:
    explicit PresentCap(int perSecond = 60, bool noWait = false);
    virtual ~PresentCap() = default;

    // Call right before the flip: waits until the flip can come `minimumGap` after the previous
    // one.
    void HoldFlip();
    // Call right after the flip returns.
    void Flipped();
    // Call once per present, after it.
    void Wait();

    bool fast;
    SteadyClock::duration minimumGap{};

private:
    SteadyClock::duration interval_;
    SteadyClock::time_point next_{};
    // Where the previous flip call began and ended, how much of it surely came after its entry
    // (the shortest call before it), and the shortest flip call so far.
    SteadyClock::time_point flipStart_{};
    std::optional<SteadyClock::time_point> flipEnd_;
    SteadyClock::duration surelyAfterEntry_{};
    std::optional<SteadyClock::duration> shortestFlip_;
    bool started_ = false;
};

}  // namespace orbelune
