/*
 * Writes text into a 16-bit surface from a built-in bitmap font. Captions end up in DrawGlyphs,
 * which looks each character up with Find and paints a square per lit font pixel, while Square
 * drops whatever falls outside the surface. Plain and styled text share that path and differ in
 * the function that maps a glyph row to a colour. The pause caption first darkens the whole
 * picture, then centres two plain lines on it with CaptionWidth.
 */
#include "gfx/Caption.h"

#include <cctype>

#include "platform/image/Surface.h"

namespace orbelune {

namespace {

// Each row string must hold at least kGlyphWidth characters, since DrawGlyphs reads that many
// without looking for the end.
struct Glyph {
    char c;
    const char* rows[kGlyphHeight];
};

// '#' is a lit pixel.
constexpr Glyph kFont[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"#####", "...#.", "..#..", "...#.", "....#", "#...#", ".###."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {',', {".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'/', {"....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."}},
    {'%', {"##..#", "##..#", "...#.", "..#..", ".#...", "#..##", "#..##"}},
    {'<', {"...#.", "..#..", ".#...", "#....", ".#...", "..#..", "...#."}},
    {'>', {".#...", "..#..", "...#.", "....#", "...#.", "..#..", ".#..."}},
    {':', {".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'\'', {"..#..", "..#..", ".#...", ".....", ".....", ".....", "....."}},
    {'(', {"...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."}},
    {')', {".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'=', {".....", ".....", "#####", ".....", "#####", ".....", "....."}},
    {'_', {".....", ".....", ".....", ".....", ".....", ".....", "#####"}},
};

// Lower case letters find their capitals. The result points into the constant table, or is null
// for a character the font lacks, the space included.
const Glyph* Find(char c) {
    // toupper is defined only for unsigned char values and EOF, so a negative char is converted
    // first.
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const Glyph& g : kFont) {
        if (g.c == upper) {
            return &g;
        }
    }
    return nullptr;
}

void Square(Surface& target, int x, int y, int size, std::uint16_t colour) {
    for (int dy = 0; dy < size; ++dy) {
        for (int dx = 0; dx < size; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            // Tested pixel by pixel, so a square across the edge is drawn in part and x and y may
            // be negative.
            if (px >= 0 && py >= 0 && px < target.Width() && py < target.Height()) {
                target.SetPixel(px, py, colour);
            }
        }
    }
}

// Draws the lit pixels of `text`, each glyph row in the colour `colourOf` gives it.
template <typename ColourOfRow>
void DrawGlyphs(Surface& target, std::string_view text, int x, int y, int scale,
                ColourOfRow colourOf) {
    for (const char c : text) {
        if (const Glyph* g = Find(c)) {
            for (int row = 0; row < kGlyphHeight; ++row) {
                for (int column = 0; column < kGlyphWidth; ++column) {
                    if (g->rows[row][column] == '#') {
                        Square(target, x + column * scale, y + row * scale, scale, colourOf(row));
                    }
                }
            }
        }
        // Outside the lookup, so an unknown character still takes a full cell: 6 font pixels, or
        // 12 on the surface at scale 2.
        x += (kGlyphWidth + 1) * scale;
    }
}

// Halves every channel: the game stays visible behind the caption.
void Dim(Surface& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint16_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // The shift moves the lowest bit of red and of green into the channel below; the mask
            // clears the top bit of all three channels, bits 15, 10 and 4. White, 0xFFFF, becomes
            // 0x7BEF.
            row[x] = static_cast<std::uint16_t>((row[x] >> 1) & 0x7BEF);
        }
    }
}

}  // namespace

int CaptionWidth(std::string_view text, int scale) {
    // Without this the formula would give -scale for no text.
    if (text.empty()) {
        return 0;
    }
    // The last glyph has no gap after it: PAUSED at scale 6 is (6 * 6 - 1) * 6 = 210 pixels. Bytes
    // are counted, so a multi-byte character takes more than one cell.
    return (static_cast<int>(text.size()) * (kGlyphWidth + 1) - 1) * scale;
}

void DrawCaption(Surface& target, std::string_view text, int x, int y, int scale,
                 std::uint16_t colour) {
    DrawGlyphs(target, text, x, y, scale, [colour](int) { return colour; });
}

// Later passes cover earlier ones, so the order must be shadow, outline, fill. Outline and shadow
// reach beyond the box that CaptionWidth measures, which matters when placing text near an edge.
void DrawStyledCaption(Surface& target, std::string_view text, int x, int y,
                       const CaptionStyle& style) {
    const int s = style.scale;
    const int drop = s / 2 + 1;
    DrawCaption(target, text, x + drop, y + drop, s, style.shadow);
    // The outline is the text drawn eight times, one surface pixel off in each direction whatever
    // the scale; the centre is left to the fill.
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0) {
                DrawCaption(target, text, x + dx, y + dy, s, style.outline);
            }
        }
    }
    DrawGlyphs(target, text, x, y, s, [&style](int row) {
        return style.fill[row < 2 ? 0 : row < 5 ? 1 : 2];
    });
}

// Changes the picture in place, so a second call on the same one would halve its background again.
void DrawPauseCaption(Surface& picture, std::string_view howToGoOn) {
    constexpr std::uint16_t kWhite = 0xFFFF;
    constexpr std::uint16_t kPale = 0xCE79;
    // Must come before the text, or the captions would be darkened too.
    Dim(picture);
    const int centre = picture.Width() / 2;
    const int middle = picture.Height() / 2;
    // On a 640 x 480 picture the title starts at x 215 (320 - 210 / 2) and covers rows 180 to 221;
    // the second line starts at row 260.
    DrawCaption(picture, "PAUSED", centre - CaptionWidth("PAUSED", 6) / 2, middle - 60, 6, kWhite);
    DrawCaption(picture, howToGoOn, centre - CaptionWidth(howToGoOn, 2) / 2, middle + 20, 2, kPale);
}

}  // namespace orbelune
