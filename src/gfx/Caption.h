#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace orbelune {

class Surface;

// Text the program itself writes over the picture (the pause menu), in a 5 x 7 pixel font of
// capitals, digits and a little punctuation, each pixel drawn as a scale x scale square. Other
// characters are drawn as spaces; nothing is drawn outside the surface. It needs no file of the
// data folder, which may be someone else's.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Width in pixels of `text` at `scale` (one blank column between glyphs).
int CaptionWidth(std::string_view text, int scale);
// Draws `text` with its top-left corner at (x, y) (screen rows, top-down).
void DrawCaption(Surface& target, std::string_view text, int x, int y, int scale,
                 std::uint16_t colour);
// Text as the asset pack draws its own: a fill from light at the top of the glyphs to dark at
// their foot, a one-pixel outline and a drop shadow below right.
struct CaptionStyle {
    int scale = 2;
    std::array<std::uint16_t, 3> fill{};  // glyph rows 0-1, 2-4 and 5-6
    std::uint16_t outline = 0;
    std::uint16_t shadow = 0;
};
void DrawStyledCaption(Surface& target, std::string_view text, int x, int y,
                       const CaptionStyle& style);

}  // namespace orbelune
