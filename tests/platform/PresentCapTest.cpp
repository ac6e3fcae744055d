// A game frame's flip is held until 18 ms after the previous flip's entry: a flip call that
// waits on the window system must not push the next one later, while one the system may have
// stalled before its entry is counted from the latest the entry can have been.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

#include "platform/pacing/Clock.h"

namespace orbelune {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;

// Stages what the system says about each flip call: the switches and how long the thread then
// waited for a processor (nothing: not known).
struct Staging {
    PresentCap::Switches perCall;
    std::optional<microseconds> queued;
    bool flipWakesServer = false;
};

class StagedCap : public PresentCap {
public:
    explicit StagedCap(Staging staged) : PresentCap(60, false), staging(staged) {
        minimumGap = milliseconds(18);
        flipWakesServer = staged.flipWakesServer;
    }
    // Advances the counts as the system would over one flip call.
    void CallMade() {
        switches.voluntary += staging.perCall.voluntary;
        switches.involuntary += staging.perCall.involuntary;
        queued += staging.queued.value_or(microseconds(0));
    }

protected:
    std::optional<Switches> SwitchesSoFar() const override { return switches; }
    std::optional<SteadyClock::duration> RunQueueWait() const override {
        if (!staging.queued) {
            return std::nullopt;
        }
        return queued;
    }

private:
    Staging staging;
    Switches switches;
    SteadyClock::duration queued{};
};

// The median gap the cap sets from a flip's clock read to the next flip, each flip call lasting
// 3 ms (a sleep, as a call waiting on the window system does) after a first one that lasted
// nearly nothing. The gap is read from the cap rather than from the clock after its wait, so a
// busy machine's late wake-ups do not count; the wait is still made, and must never end before
// 18 ms. Where the bound follows the call's length (`followsCall`), a sleep that ran over its
// 3 ms lengthens the gap by as much, and that is taken off.
microseconds MedianGap(Staging staged, bool followsCall) {
    constexpr microseconds kCall(3'000);
    StagedCap cap(staged);
    std::vector<microseconds> gaps;
    cap.HoldFlip();
    cap.Flipped();
    for (int i = 0; i < 5; ++i) {
        cap.HoldFlip();
        const auto entry = SteadyClock::now();
        std::this_thread::sleep_for(kCall);
        cap.CallMade();
        const auto over =
            std::chrono::duration_cast<microseconds>(SteadyClock::now() - entry) - kCall;
        cap.Flipped();
        const auto set = std::chrono::duration_cast<microseconds>(cap.NextFlipNotBefore() - entry);
        gaps.push_back(followsCall ? set - over : set);
        cap.HoldFlip();
        EXPECT_GE(SteadyClock::now() - entry, milliseconds(18));
        cap.Flipped();
    }
    std::sort(gaps.begin(), gaps.end());
    return gaps[gaps.size() / 2];
}

TEST(PresentCap, TheNextFlipIsHeldFromTheLatestThePreviousCanHaveEntered) {
    const microseconds atRead(18'000);
    const microseconds wholeCall(18'000 + 2'900);  // 3 ms less the first, short call
    struct Case {
        const char* what;
        Staging staged;
        microseconds least;  // the gap is at least this and at most 1.2 ms more
        bool followsCall = false;
    };
    const Case cases[] = {
        {"waited, never switched out: entered at the read", {{1, 0}, microseconds(0)}, atRead},
        {"waited, switched out with 0.8 ms for a processor: at most that late",
         {{1, 1}, microseconds(800), true},
         microseconds(18'800)},
        {"waited, switched out, waiting for a processor not known: the call less the shortest",
         {{1, 1}, std::nullopt},
         wholeCall,
         true},
        {"never waited (a stall the thread cannot see lengthens the call): the call less the "
         "shortest",
         {{0, 0}, microseconds(0)},
         wholeCall,
         true},
        {"never waited, switched out once to the server it woke: that time does not count",
         {{0, 1}, microseconds(2'900), true},
         atRead,
         true},
        {"never waited, switched out once, no server to wake: the call less the shortest",
         {{0, 1}, microseconds(2'900)},
         wholeCall,
         true},
        {"never waited, switched out twice: the call less the shortest",
         {{0, 2}, microseconds(2'900), true},
         wholeCall,
         true},
    };
    for (const Case& c : cases) {
        const microseconds gap = MedianGap(c.staged, c.followsCall);
        EXPECT_GE(gap, c.least) << c.what;
        EXPECT_LE(gap, c.least + microseconds(1'200)) << c.what;
    }
}

TEST(PresentCap, ThisSystemTellsSwitchesAndWaitsForAProcessor) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    struct Probe : PresentCap {
        bool Reads() const { return SwitchesSoFar() && RunQueueWait(); }
    };
    EXPECT_TRUE(Probe{}.Reads());
#else
    GTEST_SKIP() << "no count of switches here";
#endif
}

}  // namespace
}  // namespace orbelune
