/*
 * Runs Keyboard::Poll against a hand-filled KeySnapshot and checks what it does to a Player and a
 * GameMode. A table of cases covers which key wins, the four-pixel step, the clamp and the fire
 * command. Separate tests cover a window in the background, a null device, and the acquiring and
 * letting go of the device. Every poll here clears idleFrames, even when no key can be read.
 */
#include "game/Keyboard.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "game/GameMode.h"
#include "platform/input/KeySnapshot.h"
#include "player/Player.h"

namespace orbelune {
namespace {

// One poll: the scan codes held, the player's state before it, then the position, pose and
// fireReady expected after it.
struct PollCase {
    const char* name;
    std::vector<int> held;
    int x, y, fireReady;
    int xAfter, yAfter, pose, fireReadyAfter;
};

class KeyboardPoll : public ::testing::TestWithParam<PollCase> {};

TEST_P(KeyboardPoll, MovesSendsCommandsAndClamps) {
    const PollCase& c = GetParam();
    KeySnapshot keys;
    for (int code : c.held) {
        keys.keys[code] = 0x80;
    }
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.Init(&keys));
    Player player;
    player.x = c.x;
    player.y = c.y;
    // No case expects pose 0, so a match shows that Poll set the pose itself.
    player.pose = 0;
    player.fireReady = c.fireReady;
    GameMode mode;
    mode.idleFrames = 77;
    keyboard.Poll(player, mode);
    EXPECT_EQ(mode.idleFrames, 0);
    EXPECT_EQ(player.x, c.xAfter);
    EXPECT_EQ(player.y, c.yAfter);
    EXPECT_EQ(player.pose, c.pose);
    EXPECT_EQ(player.fireReady, c.fireReadyAfter);
}

using namespace scan;
// A step is 4 pixels and Up raises y. The clamp follows the step: from x 52, Left gives 48, which
// comes back to 50. A vertical pose replaces a horizontal one, and the fire pose 9 replaces both,
// though the sideways move still happens.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyboardPoll,
    ::testing::Values(
        PollCase{"NothingHeldIsNeutral", {}, 100, 100, 1, 100, 100, 8, 1},
        PollCase{"LeftOverRight", {kLeft, kRight}, 100, 100, 1, 96, 100, 5, 1},
        PollCase{"Right", {kRight}, 100, 100, 1, 104, 100, 6, 1},
        PollCase{"UpOverDown", {kUp, kDown}, 100, 100, 1, 100, 104, 1, 1},
        PollCase{"Down", {kDown}, 100, 100, 1, 100, 96, 2, 1},
        PollCase{"LeftAndUpShowUp", {kLeft, kUp}, 100, 100, 1, 96, 104, 1, 1},
        PollCase{"KeypadLeftOverArrowRight", {kPad4, kRight}, 100, 100, 1, 96, 100, 5, 1},
        PollCase{"KeypadRight", {kPad6}, 100, 100, 1, 104, 100, 6, 1},
        PollCase{"KeypadUpOverKeypadDown", {kPad8, kPad2}, 100, 100, 1, 100, 104, 1, 1},
        PollCase{"KeypadDown", {kPad2}, 100, 100, 1, 100, 96, 2, 1},
        PollCase{"ClampLeftAt50", {kLeft}, 52, 100, 1, 50, 100, 5, 1},
        PollCase{"ClampRightAt600", {kRight}, 598, 100, 1, 600, 100, 6, 1},
        PollCase{"ClampDownAt0", {kDown}, 100, 2, 1, 100, 0, 2, 1},
        PollCase{"ClampUpAt400", {kUp}, 100, 398, 1, 100, 400, 1, 1},
        // The clamp runs even without a move.
        PollCase{"OutsideTheAreaComesBack", {}, 700, -9, 1, 600, 0, 8, 1},
        PollCase{"FireWhenReady", {kSpace, kLeft}, 100, 100, 1, 96, 100, 9, 0},
        PollCase{"NoFireWhileAnimating", {kSpace}, 100, 100, 0, 100, 100, 8, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// Pose 3 must survive the failed read; a poll that took it for an empty keyboard would set the
// neutral pose 8.
TEST(KeyboardLost, BackgroundWindowSendsNothingAndDoesNotHang) {
    KeySnapshot keys;
    keys.keys[scan::kLeft] = 0x80;
    keys.focused = false;  // cannot be reacquired
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.Init(&keys));
    Player player;
    player.x = 100;
    player.pose = 3;
    GameMode mode;
    mode.idleFrames = 5;
    keyboard.Poll(player, mode);
    EXPECT_EQ(mode.idleFrames, 0);
    EXPECT_EQ(player.x, 100);
    EXPECT_EQ(player.pose, 3);

    keys.focused = true;  // back in the foreground: the next poll reads again
    keyboard.Poll(player, mode);
    EXPECT_EQ(player.x, 96);
    EXPECT_EQ(player.pose, 5);
}

// Init reports the null device by returning false, and Activate, Poll and Release must still cope
// with being called afterwards.
TEST(KeyboardDevice, WithoutOneNothingHappens) {
    Keyboard keyboard;
    EXPECT_FALSE(keyboard.Init(nullptr));
    keyboard.Activate(true);
    Player player;
    player.x = 100;
    player.pose = 3;
    GameMode mode;
    mode.idleFrames = 5;
    keyboard.Poll(player, mode);
    EXPECT_EQ(mode.idleFrames, 0);
    EXPECT_EQ(player.pose, 3);
    keyboard.Release();
}

TEST(KeyboardDevice, ActivateAcquiresAndReleaseLetsGo) {
    KeySnapshot keys;
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.Init(&keys));
    EXPECT_FALSE(keys.acquired);  // not acquired until activation or the first poll
    keyboard.Activate(true);
    EXPECT_TRUE(keys.acquired);
    keyboard.Activate(false);
    EXPECT_FALSE(keys.acquired);
    // Acquired again, so that the Release below has something to let go.
    keyboard.Activate(true);
    keyboard.Release();
    EXPECT_FALSE(keys.acquired);
    EXPECT_EQ(keyboard.device, nullptr);
    // A second Release finds the device pointer already null and must do nothing.
    keyboard.Release();
}

}  // namespace
}  // namespace orbelune
