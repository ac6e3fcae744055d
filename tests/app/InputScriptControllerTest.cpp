// The input script's controller lines and the keys added for pause and screenshots.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"
#include "platform/input/Events.h"

namespace orbelune {
namespace {

TEST(InputScript, ReadsControllerLinesAndThePauseAndScreenshotKeys) {
    // Nine lines give nine events, in order; two of them share the number 7 and both are kept. The
    // axis values are the two ends of the signed 16-bit range, so neither may be clipped or
    // refused.
    std::istringstream in(
        "1 pad plug\n2 pad:a down\n3 pad:leftx -32768\n4 pad:lefty 32767\n5 pad:start up\n"
        "6 pad unplug\n7 P down\n7 Pause up\n8 F12 down\n");
    const InputScript s = ParseInputScript(in);
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.events.size(), 9u);
    EXPECT_EQ(s.events[0].kind, ScriptEvent::kPadPlug);
    EXPECT_EQ(s.events[1].kind, ScriptEvent::kPadButton);
    EXPECT_EQ(s.events[1].padControl, 0);  // SDL's A
    EXPECT_TRUE(s.events[1].down);
    EXPECT_EQ(s.events[2].kind, ScriptEvent::kPadAxis);
    EXPECT_EQ(s.events[2].padControl, 0);  // SDL's left x
    EXPECT_EQ(s.events[2].axisValue, -32768);
    EXPECT_EQ(s.events[3].padControl, 1);
    EXPECT_EQ(s.events[3].axisValue, 32767);
    EXPECT_EQ(s.events[4].padControl, 6);  // SDL's Start
    EXPECT_FALSE(s.events[4].down);
    EXPECT_EQ(s.events[5].kind, ScriptEvent::kPadUnplug);
    EXPECT_EQ(s.events[6].key.virtualKey, static_cast<int>(VirtualKey::kPause));
    EXPECT_EQ(s.events[6].key.scanCode, 25);
    EXPECT_EQ(s.events[7].key.scanCode, 197);
    EXPECT_EQ(s.events[8].key.virtualKey, static_cast<int>(VirtualKey::kScreenshot));

    for (const char* text :
         {"5 pad:jump down\n", "5 pad:a sideways\n", "5 pad:leftx 32768\n", "5 pad:leftx -32769\n",
          "5 pad:leftx 1.5\n", "5 pad:leftx -\n", "5 pad:leftx down\n", "5 pad:a 100\n",
          "5 pad: down\n", "5 pad reset\n", "5 pad:lefty 123456789012\n"}) {
        std::istringstream bad(std::string("1 pad plug\n") + text);
        const InputScript b = ParseInputScript(bad);
        EXPECT_NE(b.error.find("line 2"), std::string::npos) << text;
        EXPECT_EQ(b.events.size(), 1u) << text;
    }
}

}  // namespace
}  // namespace orbelune
