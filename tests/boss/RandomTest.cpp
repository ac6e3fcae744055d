#include "boss/Random.h"

#include <gtest/gtest.h>

#include <ctime>
#include <vector>

namespace orbelune {
namespace {

std::vector<int> Draws(Random& r, int n) {
    std::vector<int> draws;
    for (int i = 0; i < n; ++i) {
        draws.push_back(r.Next());
    }
    return draws;
}

// A replay hands back the seeds its game chose; past them the fixed seed or the clock chooses,
// and a recording is told every choice.
TEST(RandomTest, GivenSeedsComeFirstInOrderAndEveryChoiceIsTold) {
    Random r;
    std::vector<std::uint32_t> told;
    r.onSeed = [&](std::uint32_t seed) { told.push_back(seed); };
    r.fixedSeed = 7;
    r.givenSeeds = {1798887191u, 5u};
    Random expected;

    r.Reseed();
    expected.Seed(1798887191u);
    EXPECT_EQ(Draws(r, 5), Draws(expected, 5));
    r.Reseed();
    expected.Seed(5);
    EXPECT_EQ(Draws(r, 5), Draws(expected, 5));
    r.Reseed();
    expected.Seed(7);
    EXPECT_EQ(Draws(r, 5), Draws(expected, 5));
    EXPECT_EQ(told, (std::vector<std::uint32_t>{1798887191u, 5u, 7u}));

    r.fixedSeed.reset();
    const auto before = static_cast<std::uint32_t>(std::time(nullptr));
    r.Reseed();
    const auto after = static_cast<std::uint32_t>(std::time(nullptr));
    ASSERT_EQ(told.size(), 4u);
    EXPECT_GE(told.back(), before) << "the time in seconds";
    EXPECT_LE(told.back(), after);
}

}  // namespace
}  // namespace orbelune
