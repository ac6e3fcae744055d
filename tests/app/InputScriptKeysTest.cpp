// The input script's key:NAME lines: any key of a PC keyboard by SDL's name.
#include <gtest/gtest.h>

#include <sstream>

#include "app/InputScript.h"
#include "platform/input/Events.h"

namespace orbelune {
namespace {

TEST(InputScript, AnyKeyByItsNameHoldsItsCodeAndMeansWhatTheDefaultsMake) {
    struct Case {
        std::string key;
        int scanCode;  // PC scan code held in the snapshot
        VirtualKey message;
    };
    const Case cases[] = {
        {"key:J", 36, VirtualKey::kOther},          {"key:j", 36, VirtualKey::kOther},
        {"key:Left_Shift", 42, VirtualKey::kOther}, {"key:Keypad_Enter", 156, VirtualKey::kReturn},
        {"key:Up", 200, VirtualKey::kUp},           {"key:Left", 203, VirtualKey::kLeft},
        {"key:Keypad_6", 77, VirtualKey::kRight},   {"key:P", 25, VirtualKey::kPause},
        {"key:Escape", 1, VirtualKey::kEscape},     {"key:F12", 88, VirtualKey::kScreenshot},
    };
    for (const Case& c : cases) {
        std::istringstream in("9 " + c.key + " down\n10 " + c.key + " up\n");
        const InputScript s = ParseInputScript(in);
        ASSERT_EQ(s.error, "") << c.key;
        ASSERT_EQ(s.events.size(), 2u) << c.key;
        EXPECT_EQ(s.events[0].kind, ScriptEvent::kKey);
        EXPECT_TRUE(s.events[0].down);
        EXPECT_FALSE(s.events[1].down);
        EXPECT_EQ(s.events[0].key.scanCode, c.scanCode) << c.key;
        EXPECT_EQ(s.events[0].key.virtualKey, static_cast<int>(c.message)) << c.key;
    }
    // No such key, a key the PC keyboard lacks, no name, or no state: the line is named.
    for (const char* text : {"5 key:Nosuchkey down\n", "5 key:F13 down\n", "5 key: down\n",
                             "5 key:J sideways\n", "5 key:Left Shift down\n"}) {
        std::istringstream bad(std::string("1 Up down\n") + text);
        const InputScript b = ParseInputScript(bad);
        EXPECT_NE(b.error.find("line 2"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace orbelune
