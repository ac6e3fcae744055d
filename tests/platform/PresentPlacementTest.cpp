// Where the picture goes in a window and the scale a new window gets.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/video/internal/Placement.h"

namespace orbelune {

void PrintTo(const Placement& p, std::ostream* os) {
    *os << p.w << " x " << p.h << " at " << p.x << "," << p.y;
}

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

// The scale a window opens at: the one asked for (0: the largest), lowered until the window and
// its title bar fit the usable area.
TEST(ScaleThatFits, LowersTheScaleUntilTheWindowAndItsTitleBarFit) {
    const Borders none{};
    const Borders openbox{20, 1, 5, 1};
    struct Case {
        int wanted, usableW, usableH;
        Borders borders;
        int expected;
    };
    const Case cases[] = {
        {3, 1366, 768, none, 1},  // 1920 x 1440 on a small laptop
        {2, 1366, 768, openbox, 1},
        {0, 1366, 768, openbox, 1},
        {3, 1920, 1440, none, 3},     // exactly the area
        {3, 1920, 1440, openbox, 2},  // but not with a title bar
        {0, 2560, 1440, openbox, 2},
        {0, 2560, 1440, none, 3},
        {2, 1300, 975, none, 2},
        {2, 1300, 975, openbox, 1},   // 980 high with the title bar
        {2, 1300, 980, openbox, 2},   // the bottom edge may run off
        {2, 1280, 1024, openbox, 2},  // as wide as the screen: the side edges run off
        {2, 1279, 1024, openbox, 1},  // one pixel short across
        {2, 3840, 2160, openbox, 2},  // never raised
        {16, 3840, 2160, openbox, 4},
        {1, 320, 200, openbox, 1},  // at least 1, also where nothing fits
        {0, 0, 0, none, 1},
    };
    for (const Case& c : cases) {
        const Borders& b = c.borders;
        EXPECT_EQ(ScaleThatFits(c.wanted, c.usableW, c.usableH, b, 640, 480), c.expected)
            << "scale " << c.wanted << " in " << c.usableW << " x " << c.usableH << ", frame "
            << b.top << " " << b.left << " " << b.bottom << " " << b.right;
    }
}

// The window's own place inside its frame, the frame centred in the usable area, or the window
// itself across and its title bar at the top where the frame is larger.
TEST(CentreWindow, PutsTheFramedWindowInTheMiddleOfTheUsableArea) {
    const Borders openbox{20, 1, 5, 1};
    struct Case {
        Placement usable;
        Borders borders;
        int w, h;
        Placement expected;
    };
    const Case cases[] = {
        {{0, 0, 1300, 975}, openbox, 640, 480, {330, 255, 640, 480}},
        {{0, 0, 1300, 975}, {}, 640, 480, {330, 247, 640, 480}},
        {{0, 32, 1920, 1048}, openbox, 1280, 960, {320, 83, 1280, 960}},  // below a top panel
        {{0, 0, 1282, 985}, openbox, 1280, 960, {1, 20, 1280, 960}},      // exactly the area
        {{0, 0, 800, 480}, openbox, 640, 480, {80, 20, 640, 480}},     // too tall: the title shows
        {{0, 0, 1280, 1024}, openbox, 1280, 960, {0, 39, 1280, 960}},  // too wide by the edges
        {{0, 0, 1300, 980}, openbox, 1280, 960, {10, 20, 1280, 960}},
        {{0, 0, 600, 400}, openbox, 640, 480, {0, 20, 640, 480}},  // larger than the area
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CentreWindow(c.usable, c.borders, c.w, c.h), c.expected)
            << c.w << " x " << c.h << " in " << c.usable.w << " x " << c.usable.h << " at "
            << c.usable.x << "," << c.usable.y;
    }
}

// What must show of a window: all of it and its title bar, not the frame's thin edges.
TEST(ShowsWhole, WantsTheWindowAndItsTitleBarInTheUsableArea) {
    const Borders openbox{20, 1, 5, 1};
    const Placement area{0, 32, 1280, 992};  // below a top panel
    struct Case {
        Placement window;
        bool shows;
    };
    const Case cases[] = {
        {{0, 52, 1280, 960}, true},    // the title bar just below the panel
        {{0, 51, 1280, 960}, false},   // under the panel by a row
        {{0, 64, 1280, 960}, true},    // the bottom edge runs off
        {{0, 65, 1280, 960}, false},   // a row of the window off the bottom
        {{-1, 52, 1280, 960}, false},  // a column off the left
        {{1, 52, 1280, 960}, false},   // and off the right
        {{320, 200, 640, 480}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowsWhole(area, openbox, c.window), c.shows) << testing::PrintToString(c.window);
    }
}

}  // namespace
}  // namespace orbelune
