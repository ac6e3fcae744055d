#include "gfx/MenuPanel.h"

#include <gtest/gtest.h>

#include "gfx/Lit.h"
#include "platform/image/Surface.h"

namespace orbelune {
namespace {

using test::Lit;

MenuPanel ThreeEntries(int chosen) {
    MenuPanel p;
    p.title = "PAUSED";
    for (int i = 0; i < 3; ++i) {
        p.rows.push_back({{i == 0 ? "RESUME" : i == 1 ? "OPTIONS" : "QUIT TO TITLE"}, i == chosen});
    }
    p.hint = "PRESS P OR START TO GO ON";
    return p;
}

constexpr std::uint16_t kChosenLight = Rgb565(250, 246, 210);
constexpr std::uint16_t kTitleLight = Rgb565(250, 236, 240);
constexpr std::uint16_t kTeal = Rgb565(30, 170, 120);
constexpr std::uint16_t kHint = Rgb565(200, 170, 180);

TEST(MenuPanel, DimsTheGameAndDrawsThePanelOverIt) {
    Surface s(640, 480);
    s.Fill(0xFFFF);
    DrawMenuPanel(s, ThreeEntries(0));
    EXPECT_EQ(s.Pixel(0, 0), 0x7BEF);  // half of white in every channel, around the panel
    EXPECT_EQ(s.Pixel(639, 479), 0x7BEF);
    EXPECT_NE(s.Pixel(320, 240), 0x7BEF);  // the panel covers the middle
    EXPECT_GT(Lit(s, kTitleLight), 0);     // the title in the pack's pink
    EXPECT_GT(Lit(s, kChosenLight), 0);    // the chosen entry in amber
    EXPECT_GT(Lit(s, kTeal), 0);           // between the teal orbs
    EXPECT_GT(Lit(s, kHint), 0);           // how to go on
}

TEST(MenuPanel, TheChosenEntryIsTheOneDrawnInAmber) {
    // Where the amber lies moves with the chosen entry: lower on the page for a later entry.
    int lastRow = -1;
    for (int chosen = 0; chosen < 3; ++chosen) {
        Surface s(640, 480);
        s.Fill(0);
        DrawMenuPanel(s, ThreeEntries(chosen));
        int top = -1;
        for (int y = 0; y < 480 && top < 0; ++y) {
            for (int x = 0; x < 640; ++x) {
                if (s.Pixel(x, y) == kChosenLight) {
                    top = y;
                    break;
                }
            }
        }
        ASSERT_GE(top, 0) << chosen;
        EXPECT_GT(top, lastRow) << chosen;
        lastRow = top;
    }
}

TEST(MenuPanel, ColumnsAreCutToTheirWidthAndNothingIsDrawnOutsideThePicture) {
    MenuPanel p;
    p.title = "KEYS";
    p.width = 300;
    p.rowScale = 2;
    p.columnX = {40, 100, 200};
    p.headings = {"KEYBOARD", "CONTROLLER"};
    // The key list alone on its row, far longer than its column.
    p.rows.push_back({{"FIRE", "SPACE, LEFT SHIFT, RIGHT SHIFT, KEYPAD ENTER"}, true});
    // A narrow picture: the panel is wider than it and is clipped, not written past its edges.
    Surface small(200, 120);
    small.Fill(0);
    DrawMenuPanel(small, p);
    Surface wide(640, 480);
    wide.Fill(0);
    DrawMenuPanel(wide, p);
    const int left = (640 - p.width) / 2;
    int widest = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (wide.Pixel(x, y) == kChosenLight) {
                widest = std::max(widest, x);
            }
        }
    }
    EXPECT_GT(widest, left + 150) << "the list runs on towards its column's end";
    EXPECT_LT(widest, left + 200) << "and stops before the next column";
}

}  // namespace
}  // namespace orbelune
