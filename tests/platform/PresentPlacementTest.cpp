// Where the picture goes in a window and the scale a new window gets.
#include <gtest/gtest.h>

#include "platform/video/internal/Placement.h"

namespace orbelune {
namespace {

TEST(PlacePicture, KeepsTheAspectOrTheLargestWholeScaleCentred) {
    struct Case {
        int windowW, windowH;
        bool wholeScale;
        Placement expected;
    };
    const Case cases[] = {
        {640, 480, false, {0, 0, 640, 480}},
        {1280, 960, false, {0, 0, 1280, 960}},
        {1920, 1080, false, {240, 0, 1440, 1080}},  // wide: borders left and right
        {1000, 1000, false, {0, 125, 1000, 750}},   // tall: borders above and below
        {1920, 1080, true, {320, 60, 1280, 960}},   // x2 is the largest whole scale
        {1280, 1024, true, {0, 32, 1280, 960}},
        {639, 479, true, {0, 0, 639, 479}},  // smaller than the frame: fitted all the same
        {1, 1, false, {0, 0, 1, 0}},
        {0, 480, false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlacePicture(c.windowW, c.windowH, 640, 480, c.wholeScale), c.expected)
            << c.windowW << " x " << c.windowH << (c.wholeScale ? " whole" : "");
    }
}

TEST(FitScale, IsTheLargestWholeScaleThatFitsAndAtLeastOne) {
    EXPECT_EQ(FitScale(1280, 1024, 640, 480), 2);
    EXPECT_EQ(FitScale(1920, 1040, 640, 480), 2);  // 1080p less a panel: x3 would be 1440 high
    EXPECT_EQ(FitScale(3840, 2160, 640, 480), 4);
    EXPECT_EQ(FitScale(800, 600, 640, 480), 1);
    EXPECT_EQ(FitScale(320, 200, 640, 480), 1);
    EXPECT_EQ(FitScale(0, 0, 640, 480), 1);
}

}  // namespace
}  // namespace orbelune
