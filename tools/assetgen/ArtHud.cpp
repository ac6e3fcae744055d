// The head-up display glyphs and the demo captions.
#include <string>

#include "ArtKit.h"
#include "ArtParts.h"
#include "Font.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

TextStyle DigitStyle() {
    TextStyle s;
    s.scaleX = 2;
    s.scaleY = 2;
    s.fill = MakeRamp({Rgb(40, 120, 200), Rgb(120, 210, 246), Rgb(236, 246, 250)}, 5);
    s.outline = Rgb(16, 20, 44);
    return s;
}

// `rightMargin` transparent columns after the ink.
Canvas Glyphs(const std::string& text, const TextStyle& style, int rightMargin = 0) {
    Canvas c(TextWidth(text, style) + rightMargin, TextHeight(style), kBlackKey);
    DrawText(c, text, 0, 0, style);
    return c;
}

// The score is packed leftwards from the screen's right edge, so each digit carries its own
// space on the right: the last digit stays clear of the edge and the digits do not touch.
constexpr int kDigitMargin = 4;

// 200 pixels of bar, one segment for each energy point, green where full.
Canvas EnergyBar() {
    Canvas c(200, 10, kBlackKey);
    for (int x = 0; x < 200; ++x) {
        const double along = x / 199.0;
        const Colour hue = along < 0.5 ? Mix(Rgb(220, 50, 30), Rgb(240, 200, 40), along * 2)
                                       : Mix(Rgb(240, 200, 40), Rgb(60, 220, 90), along * 2 - 1);
        for (int y = 0; y < 10; ++y) {
            const double shade = y < 3 ? 0.45 : y > 7 ? -0.35 : 0;
            Colour p =
                shade > 0 ? Mix(hue, Rgb(246, 246, 236), shade) : Mix(hue, Rgb(20, 16, 24), -shade);
            if (x % 20 == 19) {
                p = Mix(p, Rgb(20, 16, 24), 0.6);  // the gap between two points
            }
            c.Set(x, y, p);
        }
    }
    return c;
}

// The frame round the bar: drawn at (70, 4) with the bar at (76, 10), so a 6-pixel rim.
Canvas EnergyFrame() {
    Canvas c(212, 22, kBlackKey);
    const Ramp metal = MakeRamp({Rgb(40, 44, 70), Rgb(100, 110, 150), Rgb(190, 200, 226)}, 5);
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 212; ++x) {
            const bool rim = x < 6 || x >= 206 || y < 6 || y >= 16;
            if (!rim) {
                c.Set(x, y, Rgb(26, 20, 34));  // the empty trough
                continue;
            }
            const bool edge = x == 0 || y == 0 || x == 211 || y == 21 ||
                              (x >= 5 && x <= 206 && (y == 5 || y == 16)) ||
                              (y >= 5 && y <= 16 && (x == 5 || x == 206));
            if (edge) {
                c.Set(x, y, Rgb(16, 16, 30));
            } else {
                c.Set(x, y, metal.Pick(y < 11 ? 0.85 - y * 0.05 : 0.55 - (y - 11) * 0.04, x, y));
            }
        }
    }
    return c;
}

Canvas LivesIcon() {
    const Canvas ship = ShipPicture();
    Canvas c(ship.Width(), ship.Height(), kBlackKey);
    c.Paste(ship, 0, 0, kYellowKey);
    return c;
}

}  // namespace

void WriteHud(const std::filesystem::path& image) {
    SpriteSheet sheet(kBlackKey, 256);
    std::vector<int> entry;
    const TextStyle digits = DigitStyle();
    for (const char* d : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}) {
        entry.push_back(sheet.Add(Glyphs(d, digits, kDigitMargin)));
    }
    for (const char* spare : {"+", "-", "*", ":", "/", "!", "?", "."}) {
        entry.push_back(sheet.Add(Glyphs(spare, digits)));  // 10-17: not drawn by the game
    }
    entry.push_back(sheet.Add(EnergyBar()));    // 18
    entry.push_back(sheet.Add(EnergyFrame()));  // 19
    TextStyle label = digits;
    label.fill = MakeRamp({Rgb(200, 80, 30), Rgb(246, 180, 60), Rgb(250, 236, 170)}, 5);
    entry.push_back(sheet.Add(Glyphs("SCORE ", label)));  // 20
    entry.push_back(sheet.Add(EnemyShotPicture()));       // 21
    entry.push_back(sheet.Add(LivesIcon()));              // 22
    entry.push_back(sheet.Add(Glyphs("x", label)));       // 23
    std::vector<SourceRect> rects;
    for (int i : entry) {
        rects.push_back(sheet.Source(i));
    }
    WriteSheet(sheet, kBlackKey, image / "Score.bmp");
    WriteGlyphRec(image / "Score.rec", rects);

    // Demo captions: the game cuts (24, 20, 367, 66) and (27, 91, 482, 133).
    Canvas demo(512, 144, kBlackKey);
    TextStyle caption;
    caption.scaleX = 5;
    caption.scaleY = 5;
    caption.outlineWidth = 2;
    caption.outline = Rgb(30, 10, 40);
    caption.shadow = Rgb(60, 20, 70);
    caption.shadowOffset = 3;
    caption.fill = MakeRamp({Rgb(220, 60, 120), Rgb(246, 150, 190), Rgb(250, 230, 240)}, 6);
    DrawTextCentred(demo, "DEMO PLAY", (24 + 367) / 2, 20 + (46 - TextHeight(caption)) / 2,
                    caption);
    caption.scaleX = 6;
    caption.scaleY = 4;
    caption.fill = MakeRamp({Rgb(60, 140, 220), Rgb(150, 210, 246), Rgb(236, 246, 250)}, 6);
    DrawTextCentred(demo, "PRESS ESC", (27 + 482) / 2, 91 + (42 - TextHeight(caption)) / 2,
                    caption);
    ProtectKey(demo, kBlackKey);
    WriteBmp(demo, image / "Demo.bmp");
}

}  // namespace assetgen
