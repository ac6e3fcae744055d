#include "platform/pacing/Waiter.h"

#include <algorithm>
#include <thread>

#include "platform/browser/Browser.h"

namespace orbelune {

namespace {

// Above the worst wake-ups seen, for what the next one may add.
constexpr auto kMarginOverLate = std::chrono::microseconds(50);

// Wake-ups later than the margin allows, of the last 32: those few waits end late instead of
// every wait spinning for the worst.
constexpr int kOutliers = 1;

// Tells the processor that this is a spin, so a sibling thread of the core runs meanwhile.
void Relax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

}  // namespace

Waiter::Clock::duration Waiter::Margin() const {
    if (count_ < kOutliers + 1) {
        return std::chrono::microseconds(200);
    }
    std::array<std::int32_t, 32> late = late_;
    const auto end = late.begin() + count_;
    // The latest wake-up of the recent ones but a few.
    std::nth_element(late.begin(), end - 1 - kOutliers, end);
    const auto margin = std::chrono::microseconds(*(end - 1 - kOutliers)) + kMarginOverLate;
    return std::clamp<Clock::duration>(margin, kLeast, kMost);
}

void Waiter::Until(Clock::time_point deadline) {
    if constexpr (kInBrowser) {
        // The page's own loop waits: the browser must get its thread back.
        BrowserWaitUntil(deadline);
        return;
    }
    const auto margin = Margin();
    if (Clock::now() + margin < deadline) {
        const auto wake = deadline - margin;
        std::this_thread::sleep_until(wake);
        const auto late =
            std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - wake);
        late_[static_cast<std::size_t>(next_)] =
            static_cast<std::int32_t>(std::clamp<long long>(late.count(), 0, 1'000'000));
        next_ = (next_ + 1) % static_cast<int>(late_.size());
        count_ = std::min(count_ + 1, static_cast<int>(late_.size()));
    }
    while (Clock::now() < deadline) {
        Relax();
    }
}

}  // namespace orbelune
