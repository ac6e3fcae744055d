#include "platform/Clock.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

#include "platform/Browser.h"

namespace orbelune {

namespace {

// A flip reaches the window system some microseconds after the clock is read for it; on a
// virtual machine the host may also hold the processor for a hundred microseconds or so, which
// the thread cannot see.
constexpr auto kFlipMargin = std::chrono::microseconds(150);
}  // namespace

std::uint32_t TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        SteadyClock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void WaitUntil(SteadyClock::time_point deadline) {
    Waiter().Until(deadline);
}

void FramePacer::Wait() const {
#ifdef __EMSCRIPTEN__
    BrowserGameFrameDone(start_);
#endif
    if (!fast) {
        waiter_.Until(start_ + frame);
    }
}

PresentCap::PresentCap(int perSecond, bool noWait)
    : fast(noWait),
      interval_(std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::nanoseconds(1'000'000'000 / (perSecond > 0 ? perSecond : 60)))) {}

// The previous picture went to the window system when its flip call was entered, a few
// microseconds after the clock read before the call (within the margin) unless the system took
// the processor away in between. The gap is counted from the latest the entry can have been, so
// a flip call that only waits on the window system does not push the next flip later.
void PresentCap::HoldFlip() {
    if (!fast && flipped_ && minimumGap > SteadyClock::duration::zero()) {
        waiter_.Until(flipStart_ + entryLateAtMost_ + kFlipMargin + minimumGap);
    }
    switchesAtStart_ = SwitchesSoFar();
    queuedAtStart_ = RunQueueWait();
    flipStart_ = SteadyClock::now();
}

void PresentCap::Flipped() {
    const auto took = SteadyClock::now() - flipStart_;
    entryLateAtMost_ = EntryLateAtMost(took);
    shortestFlip_ = shortestFlip_ ? std::min(*shortestFlip_, took) : took;
    flipped_ = true;
}

// Not switched out against its will from the read to the call's end, the thread entered the call
// at the read. Switched out once without waiting itself, on a flip that wakes a display server,
// it gave its processor to the server it had just woken: inside the call, as a switch before the
// entry would be followed by the server running elsewhere (a wait of its own) or by a second
// switch. Otherwise the entry was late by at most the time the thread waited for a processor,
// and by at most the call's length less the shortest flip call before it (less nothing for the
// very first flip, which has none before it).
SteadyClock::duration PresentCap::EntryLateAtMost(SteadyClock::duration took) const {
    const auto zero = SteadyClock::duration::zero();
    const auto switches = SwitchesSoFar();
    if (switches && switchesAtStart_) {
        const long involuntary = switches->involuntary - switchesAtStart_->involuntary;
        const long voluntary = switches->voluntary - switchesAtStart_->voluntary;
        if (involuntary == 0 || (flipWakesServer && involuntary == 1 && voluntary == 0)) {
            return zero;
        }
    }
    const auto lateAtMost = std::max(zero, took - shortestFlip_.value_or(zero));
    const auto queued = RunQueueWait();
    if (queued && queuedAtStart_) {
        return std::clamp(*queued - *queuedAtStart_, zero, lateAtMost);
    }
    return lateAtMost;
}

std::optional<PresentCap::Switches> PresentCap::SwitchesSoFar() const {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    rusage usage{};
    if (getrusage(RUSAGE_THREAD, &usage) == 0) {
        return Switches{usage.ru_nvcsw, usage.ru_nivcsw};
    }
#endif
    return std::nullopt;
}

// Linux keeps it per thread: the second number of /proc/thread-self/schedstat, in nanoseconds.
std::optional<SteadyClock::duration> PresentCap::RunQueueWait() const {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const int file = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        return std::nullopt;
    }
    char text[96] = {};
    const ssize_t got = ::read(file, text, sizeof text - 1);
    ::close(file);
    unsigned long long running = 0;
    unsigned long long waiting = 0;
    if (got > 0 && std::sscanf(text, "%llu %llu", &running, &waiting) == 2) {
        return std::chrono::nanoseconds(waiting);
    }
#endif
    return std::nullopt;
}

void PresentCap::Wait() {
    if (fast) {
        return;
    }
    const auto now = SteadyClock::now();
    if (!started_ || now > next_ + interval_) {
        // First present, or a stall: start the schedule again from here.
        started_ = true;
        next_ = now + interval_;
        return;
    }
    if (now < next_) {
        waiter_.Until(next_);
    }
    next_ += interval_;
}

}  // namespace orbelune
