#include "platform/pacing/Clock.h"

#include <algorithm>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

#include "platform/browser/Browser.h"

namespace orbelune {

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
        waiter_.Until(NextFlipNotBefore());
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

// However the thread was held up, a call that never waited on its own lasted its work and the
// hold-up: its entry was late by at most its length less the shortest flip call before it (less
// nothing for the very first flip, which has none before it). That bound also covers a virtual
// machine's host taking the processor, which the thread cannot see. A call that waited (on the
// window system's copy, 1-3 ms that vary from call to call) makes it too loose, and there the
// system's counts decide: not switched out against its will, the thread entered the call at the
// read; switched out, it was late by at most the time it waited for a processor. On a flip that
// wakes a display server, one switch without a wait of its own is the server it had just woken
// taking its processor, inside the call (a switch before the entry would be followed by the
// server running elsewhere, a wait of its own, or by a second switch): that time does not count.
SteadyClock::duration PresentCap::EntryLateAtMost(SteadyClock::duration took) const {
    const auto zero = SteadyClock::duration::zero();
#ifdef __EMSCRIPTEN__
    // A page shows the canvas at the browser's next paint, however long the call took, and the
    // call runs on the page's one thread straight after the reading: the reading is the entry.
    (void)took;
    return zero;
#else
    const auto lateAtMost = std::max(zero, took - shortestFlip_.value_or(zero));
    const auto switches = SwitchesSoFar();
    if (!switches || !switchesAtStart_) {
        return lateAtMost;
    }
    const long involuntary = switches->involuntary - switchesAtStart_->involuntary;
    const long voluntary = switches->voluntary - switchesAtStart_->voluntary;
    if (voluntary > 0 && involuntary == 0) {
        return zero;
    }
    const bool serverTookOver = flipWakesServer && involuntary == 1 && voluntary == 0;
    if (voluntary == 0 && !serverTookOver) {
        return lateAtMost;
    }
    // Only now is the wait for a processor needed: most flips are settled by the counts alone.
    const auto queued = RunQueueWait();
    const auto waitedForProcessor = queued && queuedAtStart_
                                        ? std::clamp(*queued - *queuedAtStart_, zero, lateAtMost)
                                        : lateAtMost;
    return serverTookOver ? lateAtMost - waitedForProcessor : waitedForProcessor;
#endif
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

PresentCap::~PresentCap() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (queueFile_ >= 0) {
        ::close(queueFile_);
    }
#endif
}

// Linux keeps it per thread: the second number of /proc/thread-self/schedstat, in nanoseconds.
std::optional<SteadyClock::duration> PresentCap::RunQueueWait() const {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    if (!queueFileTried_) {
        queueFileTried_ = true;
        queueFile_ = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    }
    if (queueFile_ < 0) {
        return std::nullopt;
    }
    char text[96] = {};
    const ssize_t got = ::pread(queueFile_, text, sizeof text - 1, 0);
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
