/*
 * Draws text from glyphs stored as string literals, which Parse splits into rows again for each
 * character measured or drawn. DrawText sizes a private layer with TextWidth, inks the glyphs
 * there, derives the shadow and outline from that ink, and pastes the result onto the canvas.
 * Measuring and drawing must agree on spacing, outline and shadow, or text is clipped at the
 * layer's edge. A sentinel colour marks the empty pixels of both private layers, so neither the
 * fill nor the outline nor the shadow may use it.
 */
#include "Font.h"

#include <algorithm>
#include <string>
#include <vector>

namespace assetgen {

namespace {

// The baseline lies under row 6. Text height and the fill gradient are both measured from this, so
// changing it means redrawing the glyphs.
constexpr int kCapHeight = 7;

// Rows top-down, '/' between rows, '#' ink. Rows 7 and 8 are descenders.
const char* GlyphRows(char ch) {
    // Glyphs differ in width, and the longest row decides how far the pen moves. A new glyph needs
    // its blank rows at the top spelled out, since rows are placed by counting from the first.
    switch (ch) {
        case 'A':
            return ".###./#...#/#...#/#####/#...#/#...#/#...#";
        case 'B':
            return "####./#...#/#...#/####./#...#/#...#/####.";
        case 'C':
            return ".###./#...#/#..../#..../#..../#...#/.###.";
        case 'D':
            return "####./#...#/#...#/#...#/#...#/#...#/####.";
        case 'E':
            return "#####/#..../#..../####./#..../#..../#####";
        case 'F':
            return "#####/#..../#..../####./#..../#..../#....";
        case 'G':
            return ".###./#...#/#..../#.###/#...#/#...#/.####";
        case 'H':
            return "#...#/#...#/#...#/#####/#...#/#...#/#...#";
        case 'I':
            return "###/.#./.#./.#./.#./.#./###";
        case 'J':
            return "..###/...#./...#./...#./#..#./#..#./.##..";
        case 'K':
            return "#...#/#..#./#.#../##.../#.#../#..#./#...#";
        case 'L':
            return "#..../#..../#..../#..../#..../#..../#####";
        case 'M':
            return "#...#/##.##/#.#.#/#.#.#/#...#/#...#/#...#";
        case 'N':
            return "#...#/##..#/#.#.#/#..##/#...#/#...#/#...#";
        case 'O':
            return ".###./#...#/#...#/#...#/#...#/#...#/.###.";
        case 'P':
            return "####./#...#/#...#/####./#..../#..../#....";
        case 'Q':
            return ".###./#...#/#...#/#...#/#.#.#/#..#./.##.#";
        case 'R':
            return "####./#...#/#...#/####./#.#../#..#./#...#";
        case 'S':
            return ".####/#..../#..../.###./....#/....#/####.";
        case 'T':
            return "#####/..#../..#../..#../..#../..#../..#..";
        case 'U':
            return "#...#/#...#/#...#/#...#/#...#/#...#/.###.";
        case 'V':
            return "#...#/#...#/#...#/#...#/.#.#./.#.#./..#..";
        case 'W':
            return "#...#/#...#/#...#/#.#.#/#.#.#/##.##/#...#";
        case 'X':
            return "#...#/#...#/.#.#./..#../.#.#./#...#/#...#";
        case 'Y':
            return "#...#/#...#/.#.#./..#../..#../..#../..#..";
        case 'Z':
            return "#####/....#/...#./..#../.#.../#..../#####";
        // Small letters without an ascender open with two blank rows, which puts their five rows
        // of ink on the same baseline as the capitals.
        case 'a':
            return "..../..../.##./...#/.###/#..#/.###";
        case 'b':
            return "#.../#.../###./#..#/#..#/#..#/###.";
        case 'c':
            return "..../..../.##./#..#/#.../#..#/.##.";
        case 'd':
            return "...#/...#/.###/#..#/#..#/#..#/.###";
        case 'e':
            return "..../..../.##./#..#/####/#.../.###";
        case 'f':
            return "..##/.#../.#../###./.#../.#../.#..";
        // Nine rows: the last two hang below the baseline, in the extra space DrawText reserves.
        case 'g':
            return "..../..../.###/#..#/#..#/#..#/.###/...#/.##.";
        case 'h':
            return "#.../#.../###./#..#/#..#/#..#/#..#";
        case 'i':
            return "#/./#/#/#/#/#";
        case 'j':
            return "..#/.../..#/..#/..#/..#/..#/#.#/.#.";
        case 'k':
            return "#.../#.../#..#/#.#./##../#.#./#..#";
        case 'l':
            return "##/.#/.#/.#/.#/.#/.#";
        case 'm':
            return "...../...../####./#.#.#/#.#.#/#.#.#/#.#.#";
        case 'n':
            return "..../..../###./#..#/#..#/#..#/#..#";
        case 'o':
            return "..../..../.##./#..#/#..#/#..#/.##.";
        case 'p':
            return "..../..../###./#..#/#..#/#..#/###./#.../#...";
        case 'q':
            return "..../..../.###/#..#/#..#/#..#/.###/...#/...#";
        case 'r':
            return "..../..../#.##/##../#.../#.../#...";
        case 's':
            return "..../..../.###/#.../.##./...#/###.";
        case 't':
            return ".#../.#../###./.#../.#../.#../..##";
        case 'u':
            return "..../..../#..#/#..#/#..#/#..#/.###";
        case 'v':
            return "...../...../#...#/#...#/.#.#./.#.#./..#..";
        case 'w':
            return "...../...../#...#/#.#.#/#.#.#/#.#.#/.#.#.";
        case 'x':
            return "..../..../#..#/#..#/.##./#..#/#..#";
        case 'y':
            return "..../..../#..#/#..#/#..#/#..#/.###/...#/.##.";
        case 'z':
            return "..../..../####/...#/.##./#.../####";
        case '0':
            return ".###./#...#/#..##/#.#.#/##..#/#...#/.###.";
        case '1':
            return "..#../.##../..#../..#../..#../..#../.###.";
        case '2':
            return ".###./#...#/....#/...#./..#../.#.../#####";
        case '3':
            return "####./....#/....#/.###./....#/....#/####.";
        case '4':
            return "...#./..##./.#.#./#..#./#####/...#./...#.";
        case '5':
            return "#####/#..../####./....#/....#/#...#/.###.";
        case '6':
            return ".###./#..../#..../####./#...#/#...#/.###.";
        case '7':
            return "#####/....#/...#./..#../.#.../.#.../.#...";
        case '8':
            return ".###./#...#/#...#/.###./#...#/#...#/.###.";
        case '9':
            return ".###./#...#/#...#/.####/....#/....#/.###.";
        case '.':
            return "./././././.#";
        case ',':
            return "../../../../../.#/.#/#.";
        case ':':
            return "./#/#/./#/#/.";
        case '!':
            return "#/#/#/#/#/./#";
        case '?':
            return ".###./#...#/....#/...#./..#../...../..#..";
        case '-':
            return "..../..../..../####/..../..../....";
        case '+':
            return "...../..#../..#../#####/..#../..#../.....";
        case '\'':
            return "#/#/./././././";
        case '/':
            return "....#/...#./...#./..#../.#.../.#.../#....";
        case '&':
            return ".##../#..#./#.#../.#.../#.#.#/#..#./.##.#";
        case '(':
            return ".#/#./#./#./#./#./.#";
        case ')':
            return "#./.#/.#/.#/.#/.#/#.";
        case '*':
            return "...../#.#.#/.###./#####/.###./#.#.#/.....";
        case '=':
            return "..../..../####/..../####/..../....";
        // A space is a glyph without ink, two columns wide; with a spacing of 1 it moves the pen 3
        // font pixels.
        case ' ':
            return "../../../../../../..";
        // An unsupported character shows as a hollow box, so it still takes up room and is easy to
        // spot in the picture.
        default:
            return "#####/#...#/#...#/#...#/#...#/#...#/#####";
    }
}

// The width is in font pixels, before scaling, and is that of the longest row; a shorter row
// simply has no ink at its right.
struct Glyph {
    int width = 0;
    std::vector<std::string> rows;
};

Glyph Parse(char ch) {
    Glyph g;
    std::string row;
    // The loop has no end condition because the terminating zero must first store the last row,
    // which has no '/' after it.
    for (const char* p = GlyphRows(ch);; ++p) {
        if (*p == '/' || *p == 0) {
            g.width = std::max(g.width, static_cast<int>(row.size()));
            g.rows.push_back(row);
            row.clear();
            if (*p == 0) {
                break;
            }
        } else {
            row.push_back(*p);
        }
    }
    return g;
}

}  // namespace

// Spacing counts between glyphs but not after the last one. "Hi" in the default style is 5 + 1 + 1
// = 7, plus an outline column on each side, 9 in all. Empty text still measures its outline and
// shadow, and a negative shadow offset counts as none.
int TextWidth(std::string_view text, const TextStyle& style) {
    int w = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        w += Parse(text[i]).width * style.scaleX;
        if (i + 1 < text.size()) {
            w += style.spacing * style.scaleX;
        }
    }
    return w + 2 * style.outlineWidth + std::max(0, style.shadowOffset);
}

// Descenders are left out: scale 2, outline 1 and shadow 1 give 14 + 2 + 1 = 17, yet a 'g' reaches
// up to four pixels lower. Leave that room when stacking lines.
int TextHeight(const TextStyle& style) {
    return kCapHeight * style.scaleY + 2 * style.outlineWidth + std::max(0, style.shadowOffset);
}

int DrawText(Canvas& canvas, std::string_view text, int x, int y, const TextStyle& style) {
    // Ink first into a private layer, so that the outline surrounds whole words.
    const int w = TextWidth(text, style);
    // Two rows more than the capitals, for the descenders; TextHeight would cut them off here.
    const int h =
        (kCapHeight + 2) * style.scaleY + 2 * style.outlineWidth + std::max(0, style.shadowOffset);
    const Colour none = 0x01FE01;  // never a colour of the pack
    Canvas ink(w, h, none);
    // Starting one outline width in, across and down, leaves the outline room at the left and top
    // of the layer.
    int penX = style.outlineWidth;
    const int top = style.outlineWidth;
    for (char ch : text) {
        const Glyph g = Parse(ch);
        for (int r = 0; r < static_cast<int>(g.rows.size()); ++r) {
            for (int c = 0; c < static_cast<int>(g.rows[r].size()); ++c) {
                if (g.rows[r][c] != '#') {
                    continue;
                }
                for (int sy = 0; sy < style.scaleY; ++sy) {
                    for (int sx = 0; sx < style.scaleX; ++sx) {
                        const int py = r * style.scaleY + sy;
                        // Runs from 1 at the top of the capitals towards 0 at the baseline: at
                        // scale 1, row 0 gives 1 and row 6 about 0.14. Descender rows go on below
                        // it, row 8 giving about -0.14, so Pick has to cope with negative values.
                        const double t =
                            1.0 - static_cast<double>(py) / (kCapHeight * style.scaleY);
                        const int px = penX + c * style.scaleX + sx;
                        // Pick receives canvas coordinates, not layer ones, so any dependence on
                        // position follows the place where the text lands.
                        ink.Set(px, top + py, style.fill.Pick(t, x + px, y + top + py));
                    }
                }
            }
        }
        // This also adds spacing after the last glyph, which TextWidth does not count; it does no
        // harm, as nothing is drawn after it.
        penX += (g.width + style.spacing) * style.scaleX;
    }
    Canvas done(w, h, none);
    // The shadow must be taken before the outline is added, so that it copies the bare letters. It
    // goes to a second layer because ink written into the first would be outlined as well.
    if (style.shadowOffset > 0) {
        for (int j = 0; j < h; ++j) {
            for (int i = 0; i < w; ++i) {
                if (ink.At(i, j) != none) {
                    done.Set(i + style.shadowOffset, j + style.shadowOffset, style.shadow);
                }
            }
        }
    }
    // Each pass works on the result of the one before, so a width of 2 outlines the first outline.
    // The margins reserved in w and h must match the number of passes.
    for (int k = 0; k < style.outlineWidth; ++k) {
        Outline(ink, none, style.outline);
    }
    // The outlined ink goes over the shadow, which stays visible only where it sticks out.
    done.Paste(ink, 0, 0, none);
    // Pixels still holding the sentinel are skipped, so the background shows through between the
    // letters, and text beyond the canvas edge is clipped.
    canvas.Paste(done, x, y, none);
    return w;
}

int DrawTextCentred(Canvas& canvas, std::string_view text, int centreX, int y,
                    const TextStyle& style) {
    // The outline and shadow count towards the width, so a shadow shifts the letters slightly left
    // of centreX. A width of 9 at centre 50 starts at 46 and ends at 54; a width of 8 also starts
    // at 46 but ends at 53.
    const int w = TextWidth(text, style);
    DrawText(canvas, text, centreX - w / 2, y, style);
    return w;
}

}  // namespace assetgen
