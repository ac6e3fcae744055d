// A game frame lasts at least 18 ms from its own start, whatever came before it, and menus get
// at most 60 presents per second; read on a clock that moves only when the test moves it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/pacing/Clock.h"

namespace orbelune {
namespace {

using namespace std::chrono_literals;
using std::chrono::microseconds;
using std::chrono::nanoseconds;
using Us = std::vector<microseconds>;

// Time stands still but for the work a test adds and the waits; a wait wakes `late` after its
// deadline, as a sleeper is woken on a real system.
class FakeClock : public PaceClock {
public:
    FakeClock(SteadyClock::time_point& now, microseconds late) : now_(now), late_(late) {}
    SteadyClock::time_point Now() override { return now_; }
    void Until(SteadyClock::time_point deadline) override {
        if (now_ < deadline) {
            now_ = deadline + late_;
        }
    }

private:
    SteadyClock::time_point& now_;
    microseconds late_;
};

nanoseconds Since(SteadyClock::time_point start, SteadyClock::time_point end) {
    return end - start;
}

TEST(FramePacer, EveryFrameLasts18msFromItsOwnStartAndASlowOneIsNotMadeUpFor) {
    struct Case {
        const char* what;
        Us work;               // each frame's, from its start to its wait
        microseconds between;  // from a wait's end to the next frame's start (events, trace)
        microseconds late;     // how late each wait wakes
        bool fast;
        Us lengths;  // each frame's, from its start to its wait's end
    };
    const microseconds ms(1'000);
    const Case cases[] = {
        {"quick frames",
         {ms / 5, ms, 17'900us, 18 * ms, 0us},
         0us,
         0us,
         false,
         {18 * ms, 18 * ms, 18 * ms, 18 * ms, 18 * ms}},
        {"a slow frame: the next ones keep their 18 ms",
         {ms / 5, 30 * ms, ms / 5, ms / 5},
         0us,
         0us,
         false,
         {18 * ms, 30 * ms, 18 * ms, 18 * ms}},
        {"time between frames is not the frame's",
         {ms, ms, ms},
         5 * ms,
         0us,
         false,
         {18 * ms, 18 * ms, 18 * ms}},
        {"late wake-ups", {ms / 5, 25 * ms, ms}, ms, 300us, false, {18'300us, 25 * ms, 18'300us}},
        {"fast: no waiting", {ms / 5, 30 * ms, ms}, 0us, 300us, true, {ms / 5, 30 * ms, ms}},
    };
    for (const Case& c : cases) {
        SteadyClock::time_point now{};
        FramePacer pacer(c.fast, std::make_unique<FakeClock>(now, c.late));
        Us lengths;
        for (const microseconds work : c.work) {
            pacer.Start();
            const auto start = now;
            now += work;
            pacer.Wait();
            lengths.push_back(std::chrono::duration_cast<microseconds>(Since(start, now)));
            if (!c.fast) {
                EXPECT_GE(lengths.back(), 18 * ms) << c.what;
            }
            now += c.between;
        }
        EXPECT_EQ(lengths, c.lengths) << c.what;
    }
}

TEST(PresentCap, PresentsFollowA60PerSecondScheduleThatRestartsAfterAStall) {
    struct Case {
        const char* what;
        Us work;  // before each present
        bool fast;
        std::vector<nanoseconds> ends;  // when each present's wait ends, from the start
    };
    const nanoseconds interval(16'666'666);  // 1/60 s, to the nanosecond below
    const microseconds ms(1'000);
    const Case cases[] = {
        {"work of any length within a sixtieth",
         {ms, ms, 10 * ms, ms / 5},
         false,
         {ms, ms + interval, ms + 2 * interval, ms + 3 * interval}},
        {"a stall starts the schedule again from its end",
         {ms, 50 * ms, ms, ms},
         false,
         {ms, 51 * ms, 51 * ms + interval, 51 * ms + 2 * interval}},
        {"fast: no waiting", {ms, ms, ms}, true, {ms, 2 * ms, 3 * ms}},
    };
    for (const Case& c : cases) {
        const SteadyClock::time_point origin{};
        SteadyClock::time_point now = origin;
        PresentCap cap(60, c.fast, std::make_unique<FakeClock>(now, 0us));
        std::vector<nanoseconds> ends;
        for (const microseconds work : c.work) {
            now += work;
            cap.Wait();
            ends.push_back(Since(origin, now));
        }
        EXPECT_EQ(ends, c.ends) << c.what;
    }
}

}  // namespace
}  // namespace orbelune
