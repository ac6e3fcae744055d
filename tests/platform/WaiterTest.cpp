// Waits end at their deadline, not before and hardly after, whatever this system's wake-ups cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/pacing/Waiter.h"

namespace orbelune {
namespace {

using std::chrono::microseconds;

TEST(Waiter, MeetsEachDeadlineWithTheMarginItLearnt) {
    Waiter waiter;
    std::vector<microseconds> late;
    for (int i = 0; i < 40; ++i) {
        const auto deadline = Waiter::Clock::now() + microseconds(3'000);
        waiter.Until(deadline);
        const auto now = Waiter::Clock::now();
        ASSERT_GE(now, deadline) << "wait " << i;
        late.push_back(std::chrono::duration_cast<microseconds>(now - deadline));
        EXPECT_GE(waiter.Margin(), Waiter::kLeast);
        EXPECT_LE(waiter.Margin(), Waiter::kMost);
    }
    std::sort(late.begin(), late.end());
    EXPECT_LT(late[late.size() / 2], microseconds(100)) << "the rest of a wait is spun";
}

}  // namespace
}  // namespace orbelune
