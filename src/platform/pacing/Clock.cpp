/*
 * Holds game frames to a length counted from their own start, and presents to a running schedule,
 * both reading time and waiting through one PaceClock each.
 */
#include "platform/pacing/Clock.h"

#include "platform/browser/Browser.h"

namespace orbelune {

namespace {

std::unique_ptr<PaceClock> OrSteady(std::unique_ptr<PaceClock> clock) {
    return clock ? std::move(clock) : std::make_unique<PaceClock>();
}

}  // namespace

void WaitUntil(SteadyClock::time_point deadline) {
    Waiter().Until(deadline);
}

// clock_ is declared before start_, so it is already set when start_ reads it.
FramePacer::FramePacer(bool noWait, std::unique_ptr<PaceClock> clock)
    : fast(noWait), clock_(OrSteady(std::move(clock))), start_(clock_->Now()) {}

void FramePacer::Wait() const {
    if constexpr (kInBrowser) {
        BrowserGameFrameDone(start_);
    }
    if (!fast) {
        clock_->Until(start_ + frame);
    }
}

// A rate of zero or less counts as 60, which also avoids dividing by zero.
PresentCap::PresentCap(int perSecond, bool noWait, std::unique_ptr<PaceClock> clock)
    : fast(noWait),
      clock_(OrSteady(std::move(clock))),
      interval_(std::chrono::duration_cast<SteadyClock::duration>(
          std::chrono::nanoseconds(1'000'000'000 / (perSecond > 0 ? perSecond : 60)))) {}

void PresentCap::Wait() {
    if (fast) {
        return;
    }
    const auto now = clock_->Now();
    if (!started_ || now > next_ + interval_) {
        // First present, or a stall: start the schedule again from here.
        started_ = true;
        next_ = now + interval_;
        return;
    }
    if (now < next_) {
        clock_->Until(next_);
    }
    // Steps from the schedule, not from now: at 60 a second, a present 5 ms late leaves about 11.7
    // ms to the next.
    next_ += interval_;
}

}  // namespace orbelune
