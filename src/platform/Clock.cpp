#include "platform/Clock.h"

#include <algorithm>
#include <thread>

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
    if (SteadyClock::now() + kSpinMargin < deadline) {
        std::this_thread::sleep_until(deadline - kSpinMargin);
    }
    while (SteadyClock::now() < deadline) {
        std::this_thread::yield();
    }
}

void FramePacer::Wait() const {
    if (!fast) {
        WaitUntil(start_ + frame);
    }
}

PresentCap::PresentCap(int perSecond, bool fast)
    : fast(fast),
      interval_(std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::nanoseconds(1'000'000'000 / (perSecond > 0 ? perSecond : 60)))) {}

// The previous picture reached the window system somewhere inside its flip call: after the
// clock read before it, and before the call's own work that follows. Holding from the end of
// that call less a safe part of its usual length (half the shorter of the last two, so a call
// stalled by the scheduler counts as short) keeps the gap even when the call was entered late,
// without adding the whole length of a slow call to every frame.
void PresentCap::HoldFlip() {
    if (!fast && flipEnd_ && minimumGap > SteadyClock::duration::zero()) {
        const auto surelyAfter = std::min(flipTook_[0], flipTook_[1]) / 2;
        WaitUntil(std::max(flipStart_ + kFlipMargin, *flipEnd_ - surelyAfter) + minimumGap);
    }
    flipStart_ = SteadyClock::now();
}

void PresentCap::Flipped() {
    flipEnd_ = SteadyClock::now();
    flipTook_[1] = flipTook_[0];
    flipTook_[0] = *flipEnd_ - flipStart_;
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
