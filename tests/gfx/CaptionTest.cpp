#include "gfx/Caption.h"

#include <gtest/gtest.h>

#include "gfx/Lit.h"
#include "platform/image/Surface.h"

namespace orbelune {
namespace {

using test::Lit;

TEST(Caption, DrawsGlyphsAtTheirScaleAndNothingOutsideTheSurface) {
    Surface s(40, 20);
    s.Fill(0);
    // "I" has 11 lit pixels in the 5 x 7 font; at scale 2 each is a 2 x 2 square.
    DrawCaption(s, "I", 0, 0, 2, 0xFFFF);
    EXPECT_EQ(Lit(s, 0xFFFF), 11 * 4);
    EXPECT_EQ(s.Pixel(2, 0), 0xFFFF);  // the top bar starts at column 1 of the glyph
    EXPECT_EQ(s.Pixel(0, 0), 0);
    // Lower case is drawn as capitals, unknown characters as spaces.
    Surface a(12, 7), b(12, 7);
    a.Fill(0);
    b.Fill(0);
    DrawCaption(a, "p~", 0, 0, 1, 1);
    DrawCaption(b, "P ", 0, 0, 1, 1);
    EXPECT_EQ(std::vector<std::uint16_t>(a.Pixels(), a.Pixels() + 84),
              std::vector<std::uint16_t>(b.Pixels(), b.Pixels() + 84));
    EXPECT_EQ(CaptionWidth("AB", 3), (2 * 6 - 1) * 3);
    EXPECT_EQ(CaptionWidth("", 3), 0);
    // Partly or wholly off the surface: clipped, no write outside it.
    Surface small(8, 8);
    small.Fill(0);
    DrawCaption(small, "WWWW", -7, -3, 3, 0xFFFF);
    DrawCaption(small, "W", 100, 100, 1, 0xFFFF);
    EXPECT_GT(Lit(small, 0xFFFF), 0);
}

TEST(Caption, TheStyledCaptionIsShadedOutlinedAndShadowed) {
    Surface s(40, 20);
    s.Fill(0);
    const CaptionStyle style{2, {1, 2, 3}, 4, 5};
    DrawStyledCaption(s, "I", 4, 4, style);
    // "I" at scale 2 from (4, 4): its top bar (row 0) is light, its stem (rows 2-4) mid, its
    // foot (row 6) dark.
    EXPECT_EQ(s.Pixel(4 + 2 * 2, 4), 1);
    EXPECT_EQ(s.Pixel(4 + 2 * 2, 4 + 2 * 3), 2);
    EXPECT_EQ(s.Pixel(4 + 2 * 2, 4 + 2 * 6), 3);
    EXPECT_EQ(s.Pixel(4 + 2 * 1 - 1, 4), 4) << "a pixel of outline left of the bar";
    EXPECT_EQ(s.Pixel(4 + 2 * 4 + 1, 4 + 2 * 7 + 1), 5) << "the shadow below right of the foot";
    EXPECT_EQ(s.Pixel(0, 0), 0);
    EXPECT_EQ(Lit(s, 1) + Lit(s, 2) + Lit(s, 3), 11 * 4) << "the fill covers the glyph exactly";
}

TEST(Caption, TheMenuPunctuationHasGlyphs) {
    for (const char c : std::string("%<>:?!'()+=_")) {
        Surface s(6, 7);
        s.Fill(0);
        DrawCaption(s, std::string(1, c), 0, 0, 1, 1);
        EXPECT_GT(Lit(s, 1), 0) << c;
    }
}

}  // namespace
}  // namespace orbelune
