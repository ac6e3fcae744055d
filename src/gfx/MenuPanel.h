#pragma once

#include <string>
#include <vector>

namespace orbelune {

class Surface;

// One row of a menu panel: its columns of text, left to right.
struct MenuRow {
    std::vector<std::string> columns;
    bool selected = false;
};

// A page of the pause menu as it is drawn: a panel over the game's picture, dimmed to half, in
// the asset pack's colours (the title menu's pink title, amber chosen entry between two teal
// orbs, lilac entries).
struct MenuPanel {
    std::string title;
    // Small headings over the columns after the first (may be empty).
    std::vector<std::string> headings;
    std::vector<MenuRow> rows;
    // Where each column starts, from the panel's left edge; empty: one column, centred.
    std::vector<int> columnX;
    int width = 400;
    int rowScale = 3;        // size of the rows' font: each glyph pixel is rowScale x rowScale
    std::string note;        // what the last choice did; a line is kept for it either way
    bool noteWarns = false;  // a refusal or a failure, drawn in the title's pink
    std::string hint;        // how to use the page, at the panel's foot
};

// Dims `picture` to half and draws the panel centred on it. Text too wide for its column is cut
// and ends in "..."; nothing is drawn outside the picture.
void DrawMenuPanel(Surface& picture, const MenuPanel& panel);

}  // namespace orbelune
