#include "platform/Clock.h"

#include <thread>

#include "platform/Browser.h"

namespace orbelune {

namespace {

// The scheduler usually wakes a sleeper within some tens of microseconds; the rest is spun.
constexpr auto kSpinMargin = std::chrono::microseconds(200);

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
