// The one message the player can see: a display that cannot be set up.
#include <gtest/gtest.h>

#include "gfx/Display.h"
#include "platform/video/Video.h"

namespace orbelune {
namespace {

// Only the depth differs from the mode that succeeds: 24 bits makes Init return false, and the
// message, the destroy count and the empty back buffer are then checked.
TEST(DisplayInit, AModeThatCannotBeSetShowsTheMessageAndDestroysTheWindow) {
    VideoOptions options;
    options.headless = true;
    Video video(options);
    ASSERT_TRUE(video.Open("Orbelune"));
    int destroyed = 0;
    video.onDestroy = [&] { ++destroyed; };
    Display display;
    display.window = &video;

    // Capture has to start before Init, which writes the message to stderr while it fails.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(display.Init(640, 480, 24));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("Direct X 초기화 실패"), std::string::npos) << said;
    // Exactly one: a second destroy notification would fail here too.
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(video.IsOpen());
    EXPECT_FALSE(display.backBuffer);
}

TEST(DisplayInit, TheGameModeSucceedsWithAWindow) {
    VideoOptions options;
    options.headless = true;
    Video video(options);
    ASSERT_TRUE(video.Open("Orbelune"));
    Display display;
    display.window = &video;
    ASSERT_TRUE(display.Init(640, 480, 16));
    // Asserted, so Present is not reached unless both surfaces exist.
    ASSERT_TRUE(display.backBuffer && display.workSurface);
    display.Present();  // reaches the window without complaint
    EXPECT_TRUE(video.IsOpen());
}

}  // namespace
}  // namespace orbelune
