/*
 * Checks the input queue, the mapping from SDL scan codes to the game's own, and the frame pacer.
 * Injected keys come out of Peek as messages, while scripted keys show as held state in the
 * KeySnapshot that Events was given, so the two are read in different places.
 */
#include "platform/input/Events.h"

#include <gtest/gtest.h>

#include "platform/input/KeySnapshot.h"
#include "platform/pacing/Clock.h"

namespace orbelune {
namespace {

TEST(EventsTest, InjectedKeysComeFirstAndScriptedKeysHoldInTheSnapshot) {
    KeySnapshot keys;
    Events events(&keys);
    events.InjectKeyDown(VirtualKey::kReturn);
    events.InjectKeyDown(VirtualKey::kEscape);
    Message m;
    ASSERT_TRUE(events.Peek(m));
    EXPECT_EQ(m.kind, Message::kKeyDown);
    EXPECT_EQ(m.key, VirtualKey::kReturn);
    ASSERT_TRUE(events.Peek(m));
    EXPECT_EQ(m.key, VirtualKey::kEscape);
    EXPECT_FALSE(events.Peek(m));

    events.SetScriptedKey(scan::kLeft, true);
    events.SetScriptedKey(scan::kSpace, true);
    events.Peek(m);
    EXPECT_EQ(keys.keys[scan::kLeft], 0x80);
    EXPECT_EQ(keys.keys[scan::kSpace], 0x80);
    // The release shows in the snapshot without another Peek, and leaves the other held key alone.
    events.SetScriptedKey(scan::kLeft, false);
    EXPECT_EQ(keys.keys[scan::kLeft], 0);
    EXPECT_EQ(keys.keys[scan::kSpace], 0x80) << "held until its own release";
    events.SetScriptedKey(300, true);  // out of range: ignored
    EXPECT_TRUE(keys.focused);
}

// The last row holds Return, keypad Enter and no key. Keypad Enter is Return's 28 plus 128, which
// keeps the two apart, and 0 stays 0.
TEST(EventsTest, ScanCodesOfTheGameKeys) {
    // SDL scan codes: Left 80, Right 79, Up 82, Down 81, keypad 4/6/8/2 = 92/94/96/90, Space 44.
    const std::pair<int, int> cases[] = {{80, scan::kLeft}, {79, scan::kRight}, {82, scan::kUp},
                                         {81, scan::kDown}, {92, scan::kPad4},  {94, scan::kPad6},
                                         {96, scan::kPad8}, {90, scan::kPad2},  {44, scan::kSpace},
                                         {40, 28},          {88, 156},          {0, 0}};
    for (const auto& [sdl, expected] : cases) {
        EXPECT_EQ(ScanCodeFromSdl(sdl), expected) << sdl;
    }
}

// Start marks the beginning of a frame and Wait holds until its 18 ms are over. Three rounds show
// that each Start begins a new count. A pacer made with true does not hold the frame.
TEST(ClockTest, NoFrameShorterThanItsLength) {
    FramePacer pacer;
    for (int i = 0; i < 3; ++i) {
        // Read before the pacer starts: the frame's 18 ms run from its own start.
        const auto start = SteadyClock::now();
        pacer.Start();
        pacer.Wait();
        EXPECT_GE(SteadyClock::now() - start, std::chrono::milliseconds(18));
    }
    FramePacer fast(true);
    fast.Start();
    const auto start = SteadyClock::now();
    fast.Wait();
    EXPECT_LT(SteadyClock::now() - start, std::chrono::milliseconds(18));
}

}  // namespace
}  // namespace orbelune
