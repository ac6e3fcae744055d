#pragma once

#include <cstdint>
#include <string_view>

namespace orbelune {

class Surface;

// Text the program itself writes over the picture (the pause caption), in a 5 x 7 pixel font of
// capitals, digits and a little punctuation, each pixel drawn as a scale x scale square. Other
// characters are drawn as spaces; nothing is drawn outside the surface.
inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Width in pixels of `text` at `scale` (one blank column between glyphs).
int CaptionWidth(std::string_view text, int scale);
// Draws `text` with its top-left corner at (x, y) (screen rows, top-down).
void DrawCaption(Surface& target, std::string_view text, int x, int y, int scale,
                 std::uint16_t colour);
// The pause picture: the game's picture dimmed, "PAUSED" and how to go on, centred.
void DrawPauseCaption(Surface& picture, std::string_view howToGoOn);

}  // namespace orbelune
