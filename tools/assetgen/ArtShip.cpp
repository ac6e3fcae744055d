// The player's micro-ship: poses, the charging fire animation and its shot.
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

const Colour kOutline = Rgb(22, 26, 48);
const Ramp kHull =
    MakeRamp({Rgb(40, 56, 104), Rgb(96, 132, 196), Rgb(176, 204, 236), Rgb(236, 242, 246)}, 6);
const Ramp kTrim = MakeRamp({Rgb(120, 36, 24), Rgb(222, 96, 40), Rgb(250, 180, 90)}, 4);
const Ramp kGlass = MakeRamp({Rgb(10, 60, 90), Rgb(40, 170, 210), Rgb(200, 246, 250)}, 4);
const Ramp kFlame = MakeRamp({Rgb(200, 40, 20), Rgb(250, 140, 30), Rgb(250, 230, 120)}, 4);
const Ramp kCharge = MakeRamp({Rgb(40, 140, 220), Rgb(120, 230, 250), Rgb(230, 250, 250)}, 4);

enum class Pose { kNeutral, kUp, kDown, kLeft, kRight };

// Muzzle row from the top of the picture: kShipMuzzle pixels above the bottom, plus half the
// shot's height.
constexpr int kMuzzleRow = kShipHeight - 1 - kShipMuzzle - 2;

Canvas DrawShip(Pose pose, int charge) {
    Canvas c(kShipWidth, kShipHeight, kYellowKey);
    const int flame = pose == Pose::kRight ? 8 : pose == Pose::kLeft ? 3 : 6;
    // Fins, then the hull over them.
    Shape fins(kShipWidth, kShipHeight);
    fins.Triangle(8, kMuzzleRow - 3, 15, kMuzzleRow - 3, 9, kMuzzleRow - 9);
    fins.Triangle(8, kMuzzleRow + 3, 16, kMuzzleRow + 3, 10, kMuzzleRow + 8);
    ShadeShape(c, fins, 0, 0, kTrim, 2.0);
    Shape hull(kShipWidth, kShipHeight);
    hull.Ellipse(16.5, kMuzzleRow + 0.5, 10.5, 4.6);
    hull.Capsule(9, kMuzzleRow + 0.5, 22, kMuzzleRow + 1.5, 3.6);
    ShadeShape(c, hull, 0, 0, kHull, 3.5);
    // Cannon at the nose.
    Shape barrel(kShipWidth, kShipHeight);
    barrel.Rect(25, kMuzzleRow, 4, 2);
    ShadeShape(c, barrel, 0, 0, kTrim, 1.0);
    // Cockpit bubble.
    ShadeEllipse(c, 18.5, kMuzzleRow - 3.0, 4.2, 3.0, kGlass);
    // Stripe along the hull.
    for (int x = 10; x <= 20; ++x) {
        c.Set(x, kMuzzleRow + 2, kTrim.steps[1]);
    }
    Outline(c, kYellowKey, kOutline);
    // Engine flame behind the hull: hot core, red rim.
    Shape fire(kShipWidth, kShipHeight);
    fire.Triangle(9, kMuzzleRow - 1.5, 9, kMuzzleRow + 2.5, 8 - flame, kMuzzleRow + 0.5);
    Shape core(kShipWidth, kShipHeight);
    core.Triangle(9, kMuzzleRow - 0.8, 9, kMuzzleRow + 1.8, 10 - flame, kMuzzleRow + 0.5);
    for (int y = 0; y < kShipHeight; ++y) {
        for (int x = 0; x < kShipWidth; ++x) {
            if (c.At(x, y) != kYellowKey) {
                continue;
            }
            if (core.At(x, y)) {
                c.Set(x, y, kFlame.steps[3]);
            } else if (fire.At(x, y)) {
                c.Set(x, y, x < 8 - flame / 2 ? kFlame.steps[0] : kFlame.steps[1]);
            }
        }
    }
    if (charge > 0) {
        const double r = charge <= 3 ? 0.8 + charge * 0.7 : 3.0 - (charge - 3) * 0.6;
        Disc(c, 29.5, kMuzzleRow + 1, r + 1.0, kCharge.steps[0]);
        Disc(c, 29.5, kMuzzleRow + 1, r, kCharge.steps[2]);
        Disc(c, 29.5, kMuzzleRow + 1, r * 0.5, kCharge.steps[3]);
    }
    if (pose == Pose::kUp || pose == Pose::kDown) {
        // Bank by shearing the columns: nose up or down by two pixels.
        Canvas tilted(kShipWidth, kShipHeight, kYellowKey);
        const double slope = pose == Pose::kUp ? -0.13 : 0.13;
        for (int x = 0; x < kShipWidth; ++x) {
            const int dy = static_cast<int>(std::lround((x - 15.5) * slope));
            for (int y = 0; y < kShipHeight; ++y) {
                const int sy = y - dy;
                if (c.Inside(x, sy)) {
                    tilted.Set(x, y, c.At(x, sy));
                }
            }
        }
        return tilted;
    }
    return c;
}

Canvas DrawShot() {
    // Hand-laid bolt: a bright core in a cyan sheath with a fading tail.
    static const char* kRows[6] = {"......aabba.....", "...aabbccccbb...", "aabbbccdddddcb..",
                                   "aabbbccdddddcb..", "...aabbccccbb...", "......aabba....."};
    const Colour shades[4] = {Rgb(30, 90, 190), Rgb(60, 170, 236), Rgb(150, 236, 250),
                              Rgb(236, 252, 246)};
    Canvas c(16, 6, kYellowKey);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 16; ++x) {
            const char ch = kRows[y][x];
            if (ch != '.') {
                c.Set(x, y, shades[ch - 'a']);
            }
        }
    }
    return c;
}

}  // namespace

Canvas ShipPicture() {
    return DrawShip(Pose::kNeutral, 0);
}

void WriteShip(const std::filesystem::path& image) {
    SpriteSheet sheet(kYellowKey, 256);
    std::vector<int> frame(25);
    const Pose poses[9] = {Pose::kNeutral, Pose::kUp,      Pose::kDown,
                           Pose::kNeutral, Pose::kNeutral, Pose::kLeft,
                           Pose::kRight,   Pose::kNeutral, Pose::kNeutral};
    for (int k = 0; k <= 8; ++k) {
        frame[k] = sheet.Add(DrawShip(poses[k], 0));
    }
    // Fire animation: an energy ball gathers at the nose and the shot leaves after frame 15.
    for (int k = 9; k <= 15; ++k) {
        frame[k] = sheet.Add(DrawShip(Pose::kNeutral, k - 8));
    }
    // Never drawn; only its height counts: height >> 3 is the muzzle height.
    frame[16] = sheet.AddUnpainted(kShipWidth, kShipMuzzle * 8 + 4);
    for (int k = 17; k <= 23; ++k) {
        frame[k] = sheet.Add(DrawShip(Pose::kNeutral, 0));
    }
    frame[24] = sheet.Add(DrawShot());

    // Every frame carries a mask of frame 8's size: the obstacle test walks the drawn frame's
    // size over frame 8's bytes.
    MaskFile masks;
    const int columns = (kShipWidth + 7) / 8;
    const int rows = (kShipHeight + 7) / 8;
    std::vector<FrameRecord> records;
    for (int k = 0; k < 25; ++k) {
        records.push_back(sheet.Record(frame[k], &masks, columns, rows));
    }
    WriteSheet(sheet, kYellowKey, image / "주인공.bmp");
    WriteRec(image / "주인공.rec", records);
    WriteFile(image / "주인공.col", masks.Bytes());
}

}  // namespace assetgen
