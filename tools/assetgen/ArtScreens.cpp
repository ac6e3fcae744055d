// Full-screen pictures: the title menu, the loading screens, the stage-clear words, the credits.
#include <cmath>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "ArtParts.h"
#include "Font.h"

namespace assetgen {

namespace {

// A box the drifting cells keep out of, so that what is written there stays clear.
struct Clearing {
    int left;
    int top;
    int right;
    int bottom;
    // Tests the box around the ellipse, not the ellipse itself, so a cell just off a corner may be
    // turned away although it would not touch. Merely meeting an edge does not count.
    bool Touches(double cx, double cy, double rx, double ry) const {
        return cx + rx > left && cx - rx < right && cy + ry > top && cy - ry < bottom;
    }
};

// A dark blood-red field with drifting cells, the body seen from inside.
Canvas Backdrop(int w, int h, int seed, Colour deep, Colour warm, int cellArea = 9000,
                const std::vector<Clearing>& clear = {}) {
    Canvas c(w, h, 0);
    const Ramp ramp = MakeRamp({Rgb(10, 2, 8), deep, warm}, 10);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Here v runs from -0.5 to 0.5, so the 0.3 * v * v term lightens the top and bottom by
            // at most 0.075.
            const double v = (y - h / 2.0) / h;
            const double t = 0.2 + 0.35 * Noise2(x / 90.0, y / 90.0, seed) + 0.3 * v * v +
                             0.08 * (Noise2(x / 9.0, y / 9.0, seed + 1) - 0.5);
            c.Set(x, y, ramp.Pick(t, x, y));
        }
    }
    // Red cells: flat discs with a pale middle.
    Prng rng(static_cast<std::uint64_t>(seed) + 5);
    const Ramp cell = MakeRamp({Rgb(90, 10, 20), Rgb(170, 30, 40), Rgb(220, 80, 80)}, 5);
    // The count follows the area: 640 x 480 at 9000 gives 34 cells, and the credits' 640 x 1440 at
    // 30000 gives 30. Cells refused by a clearing are not replaced, so fewer may appear.
    for (int i = 0; i < w * h / cellArea; ++i) {
        // All four draws are made before the clearings are checked. A refused cell therefore uses
        // up as many numbers as a drawn one, and changing a clearing does not move the other
        // cells.
        const double cx = rng.Unit() * w;
        const double cy = rng.Unit() * h;
        const double r = 5 + rng.Unit() * 9;
        const double squash = 0.5 + rng.Unit() * 0.5;
        bool inTheWay = false;
        for (const Clearing& box : clear) {
            inTheWay = inTheWay || box.Touches(cx, cy, r + 1, r * squash + 1);
        }
        if (inTheWay) {
            continue;
        }
        ShadeEllipse(c, cx, cy, r, r * squash, cell);
        // Scaling the radius by squash as well keeps the round centre inside a flattened cell.
        Disc(c, cx + r * 0.1, cy + r * 0.05 * squash, r * 0.4 * squash, cell.steps[1]);
    }
    return c;
}

TextStyle Big(int scale, Ramp fill, Colour outline) {
    TextStyle s;
    s.scaleX = scale;
    s.scaleY = scale;
    s.fill = std::move(fill);
    s.outline = outline;
    // Integer division would give 0 for scales below 3, hence the lower limit of 1. Scale 10 gets
    // an outline of 3 and a shadow offset of 5.
    s.outlineWidth = std::max(1, scale / 3);
    s.shadow = Rgb(20, 4, 12);
    s.shadowOffset = std::max(1, scale / 2);
    return s;
}

const Ramp kTitleFill = MakeRamp({Rgb(200, 40, 90), Rgb(246, 140, 170), Rgb(250, 236, 240)}, 8);
const Ramp kSelected = MakeRamp({Rgb(220, 130, 20), Rgb(246, 210, 80), Rgb(250, 246, 210)}, 6);
const Ramp kIdle = MakeRamp({Rgb(90, 70, 100), Rgb(150, 130, 160), Rgb(190, 176, 196)}, 4);

// Where the title menu writes: the subtitle, each entry at its highlighted size with the markers
// either side, and the hint at the foot. The same for every highlighted entry, so the three
// pictures differ only there.
std::vector<Clearing> MenuClearings(const char* const entries[3]) {
    std::vector<Clearing> boxes = {{150, 164, 490, 190}, {220, 452, 420, 472}};
    for (int i = 0; i < 3; ++i) {
        const int w = TextWidth(entries[i], Big(5, kSelected, 0));
        // Repeats the row positions of TitleMenu, 300 + i * 52 raised by 3 for the chosen entry,
        // so the two must be changed together.
        const int y = 300 + i * 52 - 3;
        // The orbs are centred 24 pixels beyond the text with radius 9 and so reach 33 pixels out;
        // 40 leaves 7 to spare.
        boxes.push_back(
            {320 - w / 2 - 40, y - 4, 320 + w / 2 + 40, y + TextHeight(Big(5, kSelected, 0)) + 6});
    }
    return boxes;
}

Canvas TitleMenu(int selected) {
    const char* entries[3] = {"START", "CREDITS", "EXIT"};
    // Seed, colours and clearings do not depend on `selected`, so the background and its cells
    // stay still when the game swaps one menu picture for another.
    Canvas c =
        Backdrop(640, 480, 7, Rgb(70, 10, 26), Rgb(140, 36, 50), 9000, MenuClearings(entries));
    DrawTextCentred(c, "ORBELUNE", 320, 70, Big(10, kTitleFill, Rgb(40, 6, 24)));
    TextStyle sub = Big(2, MakeRamp({Rgb(200, 170, 190), Rgb(240, 226, 230)}, 3), Rgb(30, 6, 20));
    DrawTextCentred(c, "a voyage through the human body", 320, 170, sub);
    // The ship heading in, with its engine glow.
    const Canvas ship = ShipPicture();
    // Enlarges by whole pixels: dividing by 3 turns each source pixel into a 3 x 3 block, and key
    // pixels are skipped so the backdrop shows through. A ship 32 pixels wide becomes 96, which x
    // = 272 centres on 320.
    for (int y = 0; y < ship.Height() * 3; ++y) {
        for (int x = 0; x < ship.Width() * 3; ++x) {
            const Colour p = ship.At(x / 3, y / 3);
            if (p != kYellowKey) {
                c.Set(272 + x, 206 + y, p);
            }
        }
    }
    for (int i = 0; i < 3; ++i) {
        const bool on = i == selected;
        TextStyle s =
            Big(on ? 5 : 4, on ? kSelected : kIdle, on ? Rgb(60, 20, 0) : Rgb(20, 10, 24));
        const int y = 300 + i * 52;
        // The larger text is lifted 3 pixels so that it grows about the middle of its row instead
        // of only downwards. The returned width places the orbs.
        const int w = DrawTextCentred(c, entries[i], 320, y - (on ? 3 : 0), s);
        if (on) {
            // Orbs either side of the chosen entry.
            const Ramp orb = MakeRamp({Rgb(10, 70, 60), Rgb(30, 170, 120), Rgb(200, 250, 220)}, 5);
            ShadeEllipse(c, 320 - w / 2 - 24, y + 16, 9, 9, orb);
            ShadeEllipse(c, 320 + w / 2 + 24, y + 16, 9, 9, orb);
        }
    }
    TextStyle foot = Big(1, MakeRamp({Rgb(160, 120, 140), Rgb(200, 170, 180)}, 2), Rgb(20, 4, 12));
    // Big gives even scale 1 a shadow offset of 1, so it is cleared here for the small text.
    foot.shadowOffset = 0;
    DrawTextCentred(c, "UP / DOWN to choose, ENTER to go", 320, 458, foot);
    return c;
}

// bossKey must be the key the boss picture was made with, since those pixels are left out when it
// is copied. Any stage other than 1 gets the second set of colours.
Canvas Loading(int stage, const std::string& place, const Canvas& boss, Colour bossKey) {
    Canvas c = stage == 1 ? Backdrop(640, 480, 17, Rgb(80, 14, 30), Rgb(150, 50, 60))
                          : Backdrop(640, 480, 27, Rgb(56, 10, 40), Rgb(120, 40, 80));
    DrawTextCentred(c, "STAGE " + std::to_string(stage), 320, 40,
                    Big(8, kTitleFill, Rgb(40, 6, 24)));
    DrawTextCentred(c, place, 320, 120, Big(4, kSelected, Rgb(50, 16, 0)));
    // The boss waiting at the end, twice its size.
    const int ox = 320 - boss.Width();
    // The doubled boss starts here and the note is written at 452, so a picture taller than 131
    // rows would run into it.
    const int oy = 190;
    for (int y = 0; y < boss.Height() * 2; ++y) {
        for (int x = 0; x < boss.Width() * 2; ++x) {
            const Colour p = boss.At(x / 2, y / 2);
            if (p != bossKey) {
                c.Set(ox + x, oy + y, p);
            }
        }
    }
    TextStyle note = Big(2, kIdle, Rgb(20, 10, 24));
    DrawTextCentred(c, "Loading ...", 320, 452, note);
    return c;
}

Canvas StageClear() {
    Canvas c(640, 480, kBlackKey);
    DrawTextCentred(c, "STAGE", 320, 150, Big(12, kSelected, Rgb(60, 20, 0)));
    DrawTextCentred(c, "CLEAR", 320, 260, Big(12, kSelected, Rgb(60, 20, 0)));
    return c;
}

Canvas Credits() {
    // Three screens tall, with a larger cell area than the menu so that fewer cells drift behind
    // the text.
    Canvas c = Backdrop(640, 1440, 37, Rgb(40, 8, 24), Rgb(96, 24, 44), 30000);
    const TextStyle head = Big(3, kSelected, Rgb(50, 16, 0));
    const TextStyle body =
        Big(2, MakeRamp({Rgb(200, 180, 200), Rgb(244, 236, 240)}, 3), Rgb(20, 4, 14));
    DrawTextCentred(c, "ORBELUNE", 320, 150, Big(9, kTitleFill, Rgb(40, 6, 24)));
    DrawTextCentred(c, "a voyage through the human body", 320, 250, body);
    struct Block {
        const char* heading;
        std::vector<const char*> lines;
    };
    const std::vector<Block> blocks = {
        {"GAME DESIGN", {"The Orbelune team"}},
        {"PROGRAMMING", {"The Orbelune team"}},
        {"PIXEL ART", {"The Orbelune team", "every picture drawn by code, from scratch"}},
        {"MUSIC & SOUND", {"The Orbelune team", "every note and effect synthesised in code"}},
        {"TESTING", {"The Orbelune team"}},
        {"BUILT WITH", {"C++, SDL2 and CMake"}},
    };
    // Each block takes 64 rows plus 26 per line. The six blocks hold eight lines, so y ends at
    // 1022, and 78 rows remain before THANK YOU at 1100.
    int y = 430;
    for (const Block& b : blocks) {
        DrawTextCentred(c, b.heading, 320, y, head);
        y += 34;
        for (const char* line : b.lines) {
            DrawTextCentred(c, line, 320, y, body);
            y += 26;
        }
        y += 30;
    }
    // The last screen (rows 959 to 1438) stays up at the end.
    DrawTextCentred(c, "THANK YOU", 320, 1100, Big(8, kTitleFill, Rgb(40, 6, 24)));
    DrawTextCentred(c, "FOR PLAYING", 320, 1180, Big(5, kSelected, Rgb(50, 16, 0)));
    const Canvas ship = ShipPicture();
    // Pasted at its own size; 304 centres a ship 32 pixels wide on 320.
    c.Paste(ship, 304, 1280, kYellowKey);
    return c;
}

}  // namespace

void WriteScreens(const std::filesystem::path& image) {
    // The position in this list is the `selected` value passed to TitleMenu, so Start1.bmp shows
    // START highlighted.
    const char* menu[3] = {"Start1.bmp", "Start2.bmp", "Start3.bmp"};
    for (int i = 0; i < 3; ++i) {
        WriteBmp(TitleMenu(i), image / menu[i]);
    }
    WriteBmp(Loading(1, "THE MOUTH", CavityKingPicture(kBlackKey), kBlackKey),
             image / "1" / "충치왕로딩.bmp");
    WriteBmp(Loading(2, "THE THROAT", LarynxBossPicture(kBlackKey), kBlackKey),
             image / "2" / "후두왕로딩.bmp");
    Canvas clear = StageClear();
    ProtectKey(clear, kBlackKey);
    WriteBmp(clear, image / "StageClr.bmp");
    Canvas credits = Credits();
    ProtectKey(credits, kBlackKey);
    WriteBmp(credits, image / "CREDIT.bmp");
}

}  // namespace assetgen
