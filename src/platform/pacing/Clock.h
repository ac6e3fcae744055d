#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/pacing/Waiter.h"

namespace orbelune {

using SteadyClock = std::chrono::steady_clock;

// Milliseconds on a steady clock (wraps after 49 days, like the tick count it stands for).
std::uint32_t TickCount();

// Waits for the deadline to the microsecond (a Waiter that has learnt nothing yet).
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
    mutable Waiter waiter_;  // what it learns about waking up changes nothing else
};

// Caps presents at `perSecond` on a fixed schedule, so a vsync that does block at the same rate
// is hardly ever waited on twice; after a stall the schedule restarts instead of catching up.
// It also keeps flips at least `minimumGap` apart: a game frame's flip comes at whatever point
// of the frame its work ends, so two frames of 18 ms whose work differs would otherwise show
// closer together than 18 ms.
class PresentCap {
public:
    explicit PresentCap(int perSecond = 60, bool noWait = false);
    PresentCap(const PresentCap&) = delete;
    PresentCap& operator=(const PresentCap&) = delete;
    virtual ~PresentCap();

    // Call right before the flip: waits until the flip can come `minimumGap` after the previous
    // one.
    void HoldFlip();
    // Call right after the flip returns.
    void Flipped();
    // The earliest the next flip may come, once a flip has been made.
    SteadyClock::time_point NextFlipNotBefore() const {
        return flipStart_ + entryLateAtMost_ + kFlipMargin + minimumGap;
    }
    // Call once per present, after it.
    void Wait();

    bool fast;
    SteadyClock::duration minimumGap{};
    // The flip call hands its work to a display server, which may be woken onto this thread's
    // processor and run there at once, taking it from the game within the call.
    bool flipWakesServer = false;
    // A flip reaches the window system some microseconds after the clock is read for it.
    static constexpr SteadyClock::duration kFlipMargin = std::chrono::microseconds(50);

    // Times the system has switched this thread out: because it waited (voluntary) or to run
    // something else while it could have gone on (involuntary).
    struct Switches {
        long voluntary = 0;
        long involuntary = 0;
    };

protected:
    // Nothing where the counts are not known.
    virtual std::optional<Switches> SwitchesSoFar() const;
    // How long this thread has waited, in all, to be given a processor while ready to run, or
    // nothing where that is not known.
    virtual std::optional<SteadyClock::duration> RunQueueWait() const;

private:
    // How late after the clock read the flip call's entry can have been at most.
    SteadyClock::duration EntryLateAtMost(SteadyClock::duration took) const;

    SteadyClock::duration interval_;
    SteadyClock::time_point next_{};
    // Where the previous flip call began (if there was one), what the system said at that
    // point, how late its entry can have been at most, how much of a call surely comes after
    // its entry (the shortest call before it), and the shortest flip call so far.
    SteadyClock::time_point flipStart_{};
    bool flipped_ = false;
    std::optional<Switches> switchesAtStart_;
    std::optional<SteadyClock::duration> queuedAtStart_;
    SteadyClock::duration entryLateAtMost_{};
    // Where the thread's waits for a processor are read, opened once by the thread that flips
    // (opening it costs tens of microseconds, reading it again a few); -1 before that or when
    // it cannot be opened.
    [[maybe_unused]] mutable int queueFile_ = -1;  // unused where there is no such file
    [[maybe_unused]] mutable bool queueFileTried_ = false;
    std::optional<SteadyClock::duration> shortestFlip_;
    bool started_ = false;
    Waiter waiter_;
};

}  // namespace orbelune
