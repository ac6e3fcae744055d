/*
 * Draws a menu page over a finished RGB565 picture. DrawMenuPanel darkens the picture, works out
 * the panel's height with PanelHeight, centres the box and then passes a running y from DrawTitle
 * through DrawRows to DrawFoot. PanelHeight adds up the same steps those three take, so a spacing
 * changed in one place has to change in the other. Rows come in two layouts: centred single
 * entries when columnX is empty, otherwise text at fixed column starts. Nothing is kept between
 * calls; the page is laid out afresh from the MenuPanel passed in.
 */
#include "gfx/MenuPanel.h"

#include <algorithm>
#include <cstdint>

#include "gfx/Caption.h"
#include "platform/image/Surface.h"

namespace orbelune {

namespace {

// The asset pack's colours (tools/assetgen/ArtScreens.cpp): its title, chosen and idle entries.
constexpr CaptionStyle kTitle{4,
                              {Rgb565(250, 236, 240), Rgb565(246, 140, 170), Rgb565(200, 40, 90)},
                              Rgb565(40, 6, 24),
                              Rgb565(20, 4, 12)};
constexpr std::array<std::uint16_t, 3> kChosen = {Rgb565(250, 246, 210), Rgb565(246, 210, 80),
                                                  Rgb565(220, 130, 20)};
constexpr std::array<std::uint16_t, 3> kIdle = {Rgb565(196, 182, 202), Rgb565(156, 136, 166),
                                                Rgb565(116, 96, 126)};
constexpr std::array<std::uint16_t, 3> kValue = {Rgb565(244, 232, 236), Rgb565(224, 204, 214),
                                                 Rgb565(200, 170, 190)};
constexpr std::uint16_t kChosenOutline = Rgb565(60, 20, 0);
constexpr std::uint16_t kIdleOutline = Rgb565(20, 10, 24);
constexpr std::uint16_t kShadow = Rgb565(20, 4, 12);
constexpr std::uint16_t kHeading = Rgb565(170, 130, 150);
constexpr std::uint16_t kHint = Rgb565(200, 170, 180);
constexpr CaptionStyle kNote{2,
                             {Rgb565(200, 250, 220), Rgb565(120, 220, 170), Rgb565(30, 170, 120)},
                             Rgb565(10, 40, 34),
                             kShadow};
constexpr std::uint16_t kBorder = Rgb565(200, 40, 90);
constexpr std::uint16_t kInnerBorder = Rgb565(96, 20, 44);
constexpr std::uint16_t kRule = Rgb565(120, 28, 56);

constexpr int kMargin = 18;
constexpr int kTitleTop = 16;
constexpr int kSmall = 2;  // headings, note and hint
constexpr int kSmallHeight = kGlyphHeight * kSmall;

// The gap of 4 is in font pixels and grows with the text: at scale 3 it is 12 picture pixels.
// PanelHeight and DrawRows share this, which keeps the rows inside the box.
int RowHeight(int scale) {
    return scale * (kGlyphHeight + 4);
}

// Halves every channel: the game stays visible behind the panel.
void Dim(Surface& picture) {
    for (int y = 0; y < picture.Height(); ++y) {
        std::uint16_t* row = picture.Row(y);
        for (int x = 0; x < picture.Width(); ++x) {
            // Shifting the whole pixel moves red's lowest bit into green's top bit and green's
            // into blue's; the mask clears those two places and bit 15. White, 0xFFFF, becomes
            // 0x7FFF and then 0x7BEF.
            row[x] = static_cast<std::uint16_t>((row[x] >> 1) & 0x7BEF);
        }
    }
}

void Frame(Surface& s, int x, int y, int w, int h, int width, std::uint16_t colour) {
    FillRect(s, x, y, w, width, colour);
    FillRect(s, x, y + h - width, w, width, colour);
    FillRect(s, x, y, width, h, colour);
    FillRect(s, x + w - width, y, width, h, colour);
}

// The panel: a drop shadow, a fill from wine at the top to near black at the foot, and a pink
// border as the pack's title letters have.
void DrawBox(Surface& s, int x, int y, int w, int h) {
    // Painted first, so that the fill covers it except for 5 pixels along the right and bottom
    // edges.
    FillRect(s, x + 5, y + 5, w, h, Rgb565(10, 2, 6));
    for (int row = 0; row < h; ++row) {
        // t runs from 0 on the top row to 255 on the last, taking the colour from (56, 12, 34) to
        // (30, 6, 18). The max keeps a panel one row high from dividing by zero.
        const unsigned t = static_cast<unsigned>(row * 255 / std::max(1, h - 1));
        FillRect(s, x, y + row, w, 1,
                 Rgb565(56 - 26 * t / 255, 12 - 6 * t / 255, 34 - 16 * t / 255));
    }
    Frame(s, x, y, w, h, 2, kBorder);
    // Inset by 2, the width of the outer frame, so the two lines touch without overlapping.
    Frame(s, x + 2, y + 2, w - 4, h - 4, 1, kInnerBorder);
}

// A teal orb as the title menu puts beside its chosen entry: lit from the upper left.
void DrawOrb(Surface& s, int cx, int cy, int r) {
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const int d2 = dx * dx + dy * dy;
            const int x = cx + dx;
            const int y = cy + dy;
            // Skips the square's corners outside the circle, and pixels beyond the picture's edges
            // before they reach SetPixel.
            if (d2 > r * r || x < 0 || y < 0 || x >= s.Width() || y >= s.Height()) {
                continue;
            }
            // Distances from the highlight's centre, which lies r / 3 up and left of the orb's.
            // With r = 5 that is (-1, -1), and the limit of 2 below lights a block of 3 x 3
            // pixels.
            const int hx = dx + r / 3;
            const int hy = dy + r / 3;
            std::uint16_t c = Rgb565(30, 170, 120);
            // The dark rim is tested before the highlight and so wins where both would apply.
            if (d2 > (r - 1) * (r - 1)) {
                c = Rgb565(10, 70, 60);
            } else if (hx * hx + hy * hy <= (r / 3) * (r / 3) + 1) {
                c = Rgb565(200, 250, 220);
            }
            s.SetPixel(x, y, c);
        }
    }
}

// `text` cut to `width` pixels at `scale`, ending in "..." when it had to be cut.
std::string Fit(const std::string& text, int width, int scale) {
    if (CaptionWidth(text, scale) <= width) {
        return text;
    }
    // How many glyphs fit, counting kGlyphWidth + 1 font pixels for each; the added 1 is the gap
    // that the last glyph does not need. Three of them go to the dots, so a width with room for
    // three or fewer, or a negative one, gives an empty string.
    const int chars = (width / scale + 1) / (kGlyphWidth + 1);
    return chars <= 3 ? std::string() : text.substr(0, static_cast<std::size_t>(chars - 3)) + "...";
}

// Being selected outranks being a value: a chosen row has the amber in all its columns.
CaptionStyle RowStyle(int scale, bool selected, bool value) {
    return CaptionStyle{scale,
                        selected ? kChosen
                        : value  ? kValue
                                 : kIdle,
                        selected ? kChosenOutline : kIdleOutline, kShadow};
}

void DrawCentredRow(Surface& s, const MenuRow& row, int centre, int y, int width, int scale) {
    // The 80 leaves 40 pixels on either side for the orbs. At scale 3 the radius is 5, so an orb
    // ends 14 + 10 = 24 pixels from the text.
    const std::string text = Fit(row.columns.empty() ? "" : row.columns[0], width - 80, scale);
    const int w = CaptionWidth(text, scale);
    DrawStyledCaption(s, text, centre - w / 2, y, RowStyle(scale, row.selected, false));
    if (row.selected) {
        const int r = scale + 2;
        DrawOrb(s, centre - w / 2 - 14 - r, y + scale * kGlyphHeight / 2, r);
        DrawOrb(s, centre + w / 2 + 14 + r, y + scale * kGlyphHeight / 2, r);
    }
}

void DrawColumnRow(Surface& s, const MenuRow& row, const MenuPanel& p, int left, int y) {
    const int scale = p.rowScale;
    // Columns without a start in columnX are not drawn.
    for (std::size_t c = 0; c < row.columns.size() && c < p.columnX.size(); ++c) {
        const int x = left + p.columnX[c];
        // A column ends two font pixels before the next one starts, and the last ends at the
        // panel's margin.
        const int end = c + 1 < p.columnX.size() ? left + p.columnX[c + 1] - 2 * scale
                                                 : left + p.width - kMargin;
        DrawStyledCaption(s, Fit(row.columns[c], end - x, scale), x, y,
                          RowStyle(scale, row.selected, c > 0));
    }
    if (row.selected && !p.columnX.empty()) {
        const int r = scale + 2;
        // The orb reaches 8 + 2r pixels left of the first column, 18 at scale 3, so columnX[0]
        // needs at least that much room.
        DrawOrb(s, left + p.columnX[0] - 8 - r, y + scale * kGlyphHeight / 2, r);
    }
}

// In order: the title at scale 4 with the 8 + 6 around its rule, the headings, the rows, the note
// with 6 above and 12 below, then the hint and 14 of bottom margin. An empty note still takes its
// line, so the panel does not change height when a message appears.
int PanelHeight(const MenuPanel& p) {
    const int headings = p.headings.empty() ? 0 : kSmallHeight + 8;
    return kTitleTop + 4 * kGlyphHeight + 14 + headings +
           static_cast<int>(p.rows.size()) * RowHeight(p.rowScale) + 6 + kSmallHeight + 12 +
           kSmallHeight + 14;
}

void DrawCentred(Surface& s, const std::string& text, int centre, int y, const CaptionStyle& st) {
    DrawStyledCaption(s, text, centre - CaptionWidth(text, st.scale) / 2, y, st);
}

// The title and the rule under it; returns where the next line starts.
int DrawTitle(Surface& s, const MenuPanel& p, int left, int y) {
    DrawCentred(s, Fit(p.title, p.width - 2 * kMargin, kTitle.scale), left + p.width / 2, y,
                kTitle);
    y += 4 * kGlyphHeight + 8;
    FillRect(s, left + kMargin, y, p.width - 2 * kMargin, 1, kRule);
    y += 6;
    if (!p.headings.empty()) {
        for (std::size_t c = 0; c < p.headings.size() && c + 1 < p.columnX.size(); ++c) {
            // Heading c stands over column c + 1, as the first column has none.
            DrawCaption(s, p.headings[c], left + p.columnX[c + 1], y, kSmall, kHeading);
        }
        y += kSmallHeight + 8;
    }
    return y;
}

int DrawRows(Surface& s, const MenuPanel& p, int left, int y) {
    for (const MenuRow& row : p.rows) {
        if (p.columnX.empty()) {
            DrawCentredRow(s, row, left + p.width / 2, y, p.width, p.rowScale);
        } else {
            DrawColumnRow(s, row, p, left, y);
        }
        y += RowHeight(p.rowScale);
    }
    return y;
}

// The note, then the hint: small, and smaller still where it would not fit.
void DrawFoot(Surface& s, const MenuPanel& p, int left, int y) {
    const int centre = left + p.width / 2;
    y += 6;
    // Only the colours are taken from the chosen style; the scale is replaced next, since the
    // title's 4 would overrun the line.
    CaptionStyle note = p.noteWarns ? kTitle : kNote;
    note.scale = kSmall;
    DrawCentred(s, Fit(p.note, p.width - 2 * kMargin, kSmall), centre, y, note);
    y += kSmallHeight + 12;
    const int scale = CaptionWidth(p.hint, kSmall) <= p.width - 2 * kMargin ? kSmall : 1;
    const std::string hint = Fit(p.hint, p.width - 2 * kMargin, scale);
    const int x = centre - CaptionWidth(hint, scale) / 2;
    // Centres a hint at scale 1 within the height reserved for scale 2.
    y += (kSmall - scale) * kGlyphHeight / 2;
    DrawCaption(s, hint, x + 1, y + 1, scale, kShadow);
    DrawCaption(s, hint, x, y, scale, kHint);
}

}  // namespace

void DrawMenuPanel(Surface& picture, const MenuPanel& p) {
    Dim(picture);
    const int h = PanelHeight(p);
    const int left = (picture.Width() - p.width) / 2;
    const int top = (picture.Height() - h) / 2;
    DrawBox(picture, left, top, p.width, h);
    int y = DrawTitle(picture, p, left, top + kTitleTop);
    y = DrawRows(picture, p, left, y);
    DrawFoot(picture, p, left, y);
}

}  // namespace orbelune
