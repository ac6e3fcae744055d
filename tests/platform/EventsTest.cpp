#include "platform/input/Events.h"

#include <gtest/gtest.h>
#include <png.h>

#include "platform/BmpFixture.h"
#include "platform/image/Png.h"
#include "platform/image/Surface.h"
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
    events.SetScriptedKey(scan::kLeft, false);
    EXPECT_EQ(keys.keys[scan::kLeft], 0);
    EXPECT_EQ(keys.keys[scan::kSpace], 0x80) << "held until its own release";
    events.SetScriptedKey(300, true);  // out of range: ignored
    EXPECT_TRUE(keys.focused);
}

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

TEST(PngTest, WritesTheSurfaceWidenedToEightBits) {
    test::TempDir dir("orbelune-png");
    Surface s(3, 2);
    s.Fill(0);
    s.SetPixel(0, 0, 0xF800);
    s.SetPixel(1, 0, 0x07E0);
    s.SetPixel(2, 1, 0x0841);  // 1, 2, 1 in 5-6-5
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(WritePng(s, file));
    EXPECT_FALSE(WritePng(s, dir.path() / "no" / "such" / "dir.png"));

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 3u);
    EXPECT_EQ(image.height, 2u);
    const std::vector<png_byte> expected = {255, 0, 0, 0, 255, 0, 0, 0, 0,
                                            0,   0, 0, 0, 0,   0, 8, 8, 8};
    EXPECT_EQ(rgb, expected);
}

}  // namespace
}  // namespace orbelune
