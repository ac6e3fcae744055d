#pragma once

#include <string_view>

#include "ArtKit.h"
#include "Bmp.h"

namespace assetgen {

// The pack's own proportional pixel font: capitals 7 pixels high, lower case with descenders.
struct TextStyle {
    int scaleX = 1;
    int scaleY = 1;
    Ramp fill;                  // top to bottom of the capital height
    Colour outline = 0x101010;  // drawn around every glyph when outlineWidth > 0
    int outlineWidth = 1;
    Colour shadow = 0;
    int shadowOffset = 0;  // 0: no shadow
    int spacing = 1;       // font pixels between glyphs
};

int TextWidth(std::string_view text, const TextStyle& style);
int TextHeight(const TextStyle& style);  // capital height plus outline
// Draws text with its top-left corner (outline included) at (x, y); returns its width.
int DrawText(Canvas& canvas, std::string_view text, int x, int y, const TextStyle& style);
int DrawTextCentred(Canvas& canvas, std::string_view text, int centreX, int y,
                    const TextStyle& style);

}  // namespace assetgen
