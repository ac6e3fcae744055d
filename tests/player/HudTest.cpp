#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "gfx/Display.h"
#include "player/Player.h"

namespace orbelune {
namespace {

constexpr std::uint16_t kMarker = 0x1000;
constexpr int kGlyphHeight = 10;

// Glyph k of widths 4..6 (22 is 12 wide, the energy bar 200) is painted with k + 1, its left
// column with kMarker + k, so that every drawn glyph can be found on the screen.
class Hud : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Init(640, 480, 16));
        auto sheet = std::make_unique<Surface>(700, 20);
        sheet->Fill(0);
        for (int k = 0; k < 24; ++k) {
            Rect r{20 * k, 0, 20 * k + 4 + k % 3, kGlyphHeight};
            if (k == 22) {
                r.right = r.left + 12;
            } else if (k == 18) {
                r = {480, 0, 680, kGlyphHeight};
            } else if (k == 19) {
                r = {480, kGlyphHeight, 690, 2 * kGlyphHeight};
            }
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) {
                    sheet->SetPixel(x, y,
                                    static_cast<std::uint16_t>(x == r.left ? kMarker + k : k + 1));
                }
            }
            player.glyphRects.push_back(r);
        }
        player.glyphCount = 24;
        display.PutSlot(6, std::move(sheet), 0);
        display.backBuffer->Fill(0);
        player.display = &display;
        player.hudSlot = 6;
    }

    // (screen column, glyph) of every glyph whose left column crosses screen row `row`.
    std::vector<std::pair<int, int>> GlyphsOnRow(int row) const {
        std::vector<std::pair<int, int>> found;
        for (int x = 0; x < 640; ++x) {
            const std::uint16_t v = display.backBuffer->Pixel(x, row);
            if (v >= kMarker) {
                found.emplace_back(x, v - kMarker);
            }
        }
        return found;
    }

    Display display;
    Player player;
};

using Placed = std::vector<std::pair<int, int>>;

TEST_F(Hud, ScoreOfZeroShowsSixZeros) {
    player.score = 0;
    player.DrawScore();
    // hudY 450 and glyph height 10: screen rows 20..29.
    EXPECT_EQ(GlyphsOnRow(25),
              (Placed{{610, 20}, {616, 9}, {620, 9}, {624, 9}, {628, 9}, {632, 9}, {636, 9}}));
    EXPECT_EQ(player.hudX, 610);
}

TEST_F(Hud, ScoreKeepsItsLowestSixDigitsPackedFromTheRight) {
    player.score = 1234567;
    player.DrawScore();
    // Digits 2..7 are glyphs 1..6 of widths 5, 6, 4, 5, 6, 4.
    EXPECT_EQ(GlyphsOnRow(25),
              (Placed{{604, 20}, {610, 1}, {615, 2}, {621, 3}, {625, 4}, {630, 5}, {636, 6}}));
    player.hudX = 0;
    player.DrawScore();  // the running x starts again at the right edge
    EXPECT_EQ(player.hudX, 604);
}

TEST_F(Hud, EnergyBarShortensByTwentyPerPoint) {
    struct EnergyCase {
        int energy;
        int lastBarColumn;  // -1: no bar
    };
    for (const EnergyCase& c : {EnergyCase{10, 275}, EnergyCase{1, 95}, EnergyCase{0, -1}}) {
        display.backBuffer->Fill(0);
        player.energy = c.energy;
        player.DrawEnergy();
        // Bar at (76, 10): screen rows 460..469; its frame at (70, 4): rows 466..475.
        const Surface& back = *display.backBuffer;
        EXPECT_EQ(GlyphsOnRow(472), (Placed{{70, 19}})) << c.energy;
        if (c.lastBarColumn < 0) {
            EXPECT_TRUE(GlyphsOnRow(462).empty());
            EXPECT_EQ(back.Pixel(76, 462), 0);
        } else {
            EXPECT_EQ(GlyphsOnRow(462), (Placed{{76, 18}})) << c.energy;
            EXPECT_EQ(back.Pixel(c.lastBarColumn, 462), 19) << c.energy;
            EXPECT_EQ(back.Pixel(c.lastBarColumn + 1, 462), 0) << c.energy;
        }
    }
}

TEST_F(Hud, LivesShowTheIconTheSignAndOneDigit) {
    struct LivesCase {
        int lives;
        Placed placed;
    };
    const std::vector<LivesCase> cases = {
        {3, {{0, 22}, {7, 23}, {13, 2}}},
        {0, {{0, 22}, {7, 23}, {13, 9}}},
        {-1, {{0, 22}, {7, 23}}},
        {10, {{0, 22}, {7, 23}}},
    };
    for (const LivesCase& c : cases) {
        display.backBuffer->Fill(0);
        player.lives = c.lives;
        player.DrawLives();
        EXPECT_EQ(GlyphsOnRow(465), c.placed) << c.lives;
    }
}

TEST_F(Hud, ShortGlyphTableDrawsOnlyWhatItHas) {
    player.glyphRects.resize(10);
    player.glyphCount = 10;
    player.score = 0;
    player.energy = 10;
    player.lives = 3;
    player.DrawScore();
    player.DrawEnergy();
    player.DrawLives();
    // The digits pack as before; the label, the bar, the icon and the sign are missing.
    EXPECT_EQ(GlyphsOnRow(25),
              (Placed{{616, 9}, {620, 9}, {624, 9}, {628, 9}, {632, 9}, {636, 9}}));
    // Icon and sign have no width: the digit 3 (6 wide) lands at x -5, one column showing.
    EXPECT_TRUE(GlyphsOnRow(465).empty());
    EXPECT_EQ(display.backBuffer->Pixel(0, 465), 3);
    EXPECT_EQ(display.backBuffer->Pixel(1, 465), 0);
    EXPECT_TRUE(GlyphsOnRow(472).empty());
}

}  // namespace
}  // namespace orbelune
