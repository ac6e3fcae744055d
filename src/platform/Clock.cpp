#include "platform/Clock.h"

#include <algorithm>
#include <thread>

#include "platform/Browser.h"

namespace orbelune {

namespace {

// The scheduler usually wakes a sleeper within some tens of microseconds; the rest is spun.
constexpr auto kSpinMargin = std::chrono::microseconds(200);

// A flip reaches the window system some microseconds after the clock is read for it.
constexpr auto kFlipMargin = std::chrono::microseconds(50);
}  // namespace

std::uint32_t TickCount() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        SteadyClock::now().time_since_epoch());
    return static_cast<std::uint32_t>(ms.count());
}

void WaitUntil(SteadyClock::time_point deadline) {
#ifdef __EMSCRIPTEN__
    BrowserWaitUntil(deadline);
    return;
#endif
    if (SteadyClock::now() + kSpinMargin < deadline) {
        std::this_thread::sleep_until(deadline - kSpinMargin);
    }
    while (SteadyClock::now() < deadline) {
        std::this_thread::yield();
    }
}

void FramePacer::Wait() const {
#ifdef __EMSCRIPTEN__
    BrowserGameFrameDone(start_);
#endif
    if (!fast) {
        WaitUntil(start_ + frame);
    }
}

PresentCap::PresentCap(int perSecond, bool noWait)
    : fast(noWait),
      interval_(std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::nanoseconds(1'000'000'000 / (perSecond > 0 ? perSecond : 60)))) {}

// The previous picture went to the window system when its flip call was entered: a few
// microseconds after the clock read before the call (within the margin), or later if the
// scheduler stalled the game in between. A call stalled so lasts longer than the shortest flip
// call before it, and the lateness shows in its end: the entry was at the latest its end less
// that shortest length (less nothing for the very first flip, which has none before it). The
// gap is counted from the later of the two bounds.
void PresentCap::HoldFlip() {
    if (!fast && flipEnd_ && minimumGap > SteadyClock::duration::zero()) {
        const auto entered = std::max(flipStart_, *flipEnd_ - surelyAfterEntry_);
        WaitUntil(entered + kFlipMargin + minimumGap);
    }
    flipStart_ = SteadyClock::now();
}

void PresentCap::Flipped() {
    const auto end = SteadyClock::now();
    const auto took = end - flipStart_;
    surelyAfterEntry_ = shortestFlip_.value_or(SteadyClock::duration::zero());
    shortestFlip_ = shortestFlip_ ? std::min(*shortestFlip_, took) : took;
    flipEnd_ = end;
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
        WaitUntil(next_);
    }
    next_ += interval_;
}

}  // namespace orbelune
