// The X server's nearest-neighbour scale picks the same frame pixels as the frame scaler.
#include <gtest/gtest.h>

#include "platform/video/internal/ServerSampling.h"

namespace orbelune {
namespace {

// The frame pixel the server takes for window pixel i: the first pixel's centre transformed and
// rounded (pixman_transform_point_3d), less pixman_fixed_e, then one step a pixel.
std::int64_t ServerPick(ServerSampling s, std::int64_t i) {
    const std::int64_t centre = (static_cast<std::int64_t>(s.step) * 0x8000 +
                                 static_cast<std::int64_t>(s.offset) * 0x10000 + 0x8000) >>
                                16;
    return (centre - 1 + i * s.step) >> 16;
}

TEST(MatchScalerSampling, PicksTheScalersPixelsAtWholeScalesAndFullScreenSizes) {
    struct Case {
        int frame, placed;
    };
    const Case cases[] = {
        {640, 640},  {640, 1280}, {640, 1920}, {480, 960},  {480, 1440},  // whole scales
        {640, 1440}, {480, 1080},                                         // 1920 x 1080
        {640, 1066}, {480, 800},                                          // 1280 x 800
        {640, 2133}, {480, 1600},                                         // 2560 x 1600
        {640, 1024}, {640, 1400}, {640, 2880}, {480, 2160}, {640, 320},
        {480, 1},  // smaller than the frame
    };
    for (const Case& c : cases) {
        const auto s = MatchScalerSampling(c.frame, c.placed);
        ASSERT_TRUE(s.has_value()) << c.frame << " into " << c.placed;
        for (std::int64_t i = 0; i < c.placed; ++i) {
            ASSERT_EQ(ServerPick(*s, i), i * c.frame / c.placed)
                << "pixel " << i << " of " << c.frame << " into " << c.placed;
        }
    }
}

TEST(MatchScalerSampling, NoneWhereFixedPointCannotHoldTheScalersPicks) {
    // Found by trying every width: 16.16 has too few bits for these spans.
    EXPECT_FALSE(MatchScalerSampling(640, 747).has_value());
    EXPECT_FALSE(MatchScalerSampling(480, 778).has_value());
    EXPECT_FALSE(MatchScalerSampling(640, 0).has_value());
    EXPECT_FALSE(MatchScalerSampling(0, 640).has_value());
}

}  // namespace
}  // namespace orbelune
