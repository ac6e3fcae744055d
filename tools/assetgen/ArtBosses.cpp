// The three bosses: the cavity king of the mouth, the polyp that guards the larynx and the
// larynx itself.
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

struct Pose {
    double bob = 0;    // pixels up
    double lean = 0;   // shear of the columns, nose forward when negative
    double mouth = 0;  // 0 shut .. 1 wide open
    double glow = 0;   // charge in the mouth
    double flash = 0;  // white of a hit
    double shake = 0;  // pixels sideways
    int step = 0;      // walking legs, blinking
};

void Flash(Canvas& c, Colour key, Colour ink, double amount) {
    if (amount <= 0) {
        return;
    }
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Colour p = c.At(x, y);
            if (p != key && p != ink) {
                c.Set(x, y, Mix(p, Rgb(244, 236, 226), amount));
            }
        }
    }
}

// Shears and shifts a finished picture.
Canvas Lean(const Canvas& c, Colour key, double lean, double shake, double bob) {
    Canvas out(c.Width(), c.Height(), key);
    for (int y = 0; y < c.Height(); ++y) {
        const int dx = static_cast<int>(std::lround((y - c.Height() / 2.0) * lean + shake));
        const int dy = static_cast<int>(std::lround(bob));
        for (int x = 0; x < c.Width(); ++x) {
            if (c.Inside(x - dx, y + dy)) {
                out.Set(x, y, c.At(x - dx, y + dy));
            }
        }
    }
    return out;
}

void Eye(Canvas& c, double x, double y, double r, Colour ink, Colour iris, bool angry, bool shut) {
    if (shut) {
        Line(c, static_cast<int>(x - r), static_cast<int>(y), static_cast<int>(x + r),
             static_cast<int>(y), ink);
        return;
    }
    Disc(c, x, y, r + 1, ink);
    Disc(c, x, y, r, Rgb(236, 226, 200));
    Disc(c, x - r * 0.3, y + r * 0.1, r * 0.55, iris);
    Disc(c, x - r * 0.35, y + r * 0.1, r * 0.28, ink);
    if (angry) {
        for (int i = 0; i < 3; ++i) {
            Line(c, static_cast<int>(x - r - 2), static_cast<int>(y - r - 3 + i),
                 static_cast<int>(x + r + 1), static_cast<int>(y - r + 2 + i), ink);
        }
    }
}

// --- the cavity king: a rotten molar under a golden crown ---
const Colour kKingInk = Rgb(34, 18, 14);
const Ramp kRotEnamel =
    MakeRamp({Rgb(90, 70, 40), Rgb(170, 150, 100), Rgb(220, 206, 160), Rgb(240, 234, 206)}, 7);
const Ramp kRot = MakeRamp({Rgb(30, 16, 12), Rgb(76, 44, 22), Rgb(120, 80, 34)}, 4);
const Ramp kGold =
    MakeRamp({Rgb(110, 60, 10), Rgb(210, 150, 30), Rgb(246, 220, 100), Rgb(250, 244, 200)}, 6);
const Ramp kGem = MakeRamp({Rgb(90, 10, 30), Rgb(210, 40, 70), Rgb(250, 160, 180)}, 4);
const Ramp kMaw = MakeRamp({Rgb(50, 10, 16), Rgb(120, 24, 34), Rgb(200, 60, 60)}, 4);

Canvas CavityKing(const Pose& p, Colour key) {
    const int w = 128;
    const int h = 128;
    Canvas c(w, h, key);
    // Roots: two legs that take turns.
    Shape roots(w, h);
    const double stride = (p.step % 2 == 0) ? 4 : -4;
    roots.Capsule(46, 96, 40 + stride, 122, 8);
    roots.Capsule(82, 96, 88 - stride, 122, 8);
    ShadeShape(c, roots, 0, 0, kRotEnamel, 5);
    // The crown of the tooth: a broad body with four cusps.
    Shape body(w, h);
    body.Ellipse(64, 74, 44, 32);
    body.Rect(22, 52, 84, 30);
    body.Ellipse(36, 46, 15, 12);
    body.Ellipse(92, 46, 15, 12);
    body.Ellipse(55, 42, 13, 10);
    body.Ellipse(75, 42, 13, 10);
    ShadeShape(c, body, 0, 0, kRotEnamel, 14, Light{}, 0.22,
               [](int x, int y) { return 0.12 * (Noise2(x / 4.0, y / 4.0, 71) - 0.5); });
    // Decay: dark holes eaten into the enamel.
    Shape rot(w, h);
    rot.Ellipse(30, 84, 9, 11);
    rot.Ellipse(98, 64, 7, 8);
    rot.Ellipse(80, 94, 6, 5);
    rot.Ellipse(46, 58, 4, 4);
    for (std::size_t i = 0; i < rot.in.size(); ++i) {
        rot.in[i] = rot.in[i] && body.in[i];
    }
    ShadeShape(c, rot, 0, 0, kRot, 4, Light{0.5, 0.6, 0.6});
    // The mouth: a jagged crack that opens to fire.
    const double open = 2 + p.mouth * 14;
    Shape maw(w, h);
    maw.Ellipse(64, 86, 22, open);
    ShadeShape(c, maw, 0, 0, kMaw, 4, Light{0.3, 0.7, 0.6});
    for (int k = 0; k < 6; ++k) {
        const double tx = 46 + k * 7.2;
        Shape fang(w, h);
        fang.Triangle(tx, 86 - open, tx + 5, 86 - open, tx + 2.5, 86 - open + 5);
        fang.Triangle(tx + 2, 86 + open, tx + 7, 86 + open, tx + 4.5, 86 + open - 5);
        for (std::size_t i = 0; i < fang.in.size(); ++i) {
            fang.in[i] = fang.in[i] && maw.in[i];
        }
        ShadeShape(c, fang, 0, 0, kRotEnamel, 1.5);
    }
    if (p.glow > 0) {
        Disc(c, 64, 86, 4 + p.glow * 8, HostileShotRamp().steps[1]);
        Disc(c, 64, 86, 2 + p.glow * 5, HostileShotRamp().steps[4]);
    }
    // Eyes under heavy brows.
    const bool blink = p.step == 3;
    Eye(c, 48, 66, 7, kKingInk, Rgb(200, 40, 30), true, blink);
    Eye(c, 80, 66, 7, kKingInk, Rgb(200, 40, 30), true, blink);
    // The crown, tipped to one side.
    Shape crown(w, h);
    crown.Rect(38, 22, 52, 12);
    for (int k = 0; k < 5; ++k) {
        crown.Triangle(38 + k * 13 - 2, 23, 38 + k * 13 + 10, 23, 38 + k * 13 + 4, 4 + (k % 2) * 6);
    }
    Canvas crownLayer(w, h, key);
    ShadeShape(crownLayer, crown, 0, 0, kGold, 4);
    for (int k = 0; k < 3; ++k) {
        ShadeEllipse(crownLayer, 48 + k * 16, 28, 3.2, 3.2, kGem);
    }
    crownLayer = Lean(crownLayer, key, -0.12, 4, -2);
    c.Paste(crownLayer, 0, 0, key);
    Outline(c, key, kKingInk);
    Canvas out = Lean(c, key, p.lean, p.shake, p.bob);
    Flash(out, key, kKingInk, p.flash);
    return out;
}

// --- the polyp: the mid-boss of the throat, a one-eyed lump of swollen flesh ---
const Colour kFleshInk = Rgb(40, 8, 26);
const Ramp kPolyp =
    MakeRamp({Rgb(70, 14, 40), Rgb(150, 40, 80), Rgb(210, 100, 130), Rgb(240, 180, 190)}, 7);
const Ramp kPlate = MakeRamp({Rgb(100, 80, 100), Rgb(170, 156, 170), Rgb(220, 212, 218)}, 5);
const Ramp kSlime = MakeRamp({Rgb(80, 110, 40), Rgb(150, 190, 80), Rgb(214, 236, 150)}, 4);

Canvas Polyp(const Pose& p) {
    const int w = 112;
    const int h = 96;
    Canvas c(w, h, kYellowKey);
    Shape tendrils(w, h);
    for (int k = 0; k < 4; ++k) {
        const double sway = std::sin(p.step * kPi / 2 + k) * 5;
        tendrils.Capsule(30 + k * 17, 76, 26 + k * 18 + sway, 92, 4);
    }
    ShadeShape(c, tendrils, 0, 0, kPolyp, 3);
    Shape body(w, h);
    body.Ellipse(56, 50, 44, 32);
    body.Ellipse(40, 30, 20, 16);
    body.Ellipse(74, 28, 18, 15);
    ShadeShape(c, body, 0, 0, kPolyp, 14, Light{}, 0.2,
               [](int x, int y) { return 0.14 * (Noise2(x / 3.0, y / 3.0, 81) - 0.5); });
    // Cartilage armour across its brow.
    Shape plate(w, h);
    plate.Ellipse(56, 24, 30, 9);
    plate.Ellipse(56, 20, 6, 14, false);
    ShadeShape(c, plate, 0, 0, kPlate, 4);
    // One big eye.
    const double er = p.mouth > 0.5 ? 12 : 11;
    Eye(c, 56, 48, er, kFleshInk, Rgb(220, 180, 40), false, p.step == 2 && p.mouth == 0);
    // Mouth under the eye.
    const double open = 1.5 + p.mouth * 9;
    Shape maw(w, h);
    maw.Ellipse(56, 70, 16, open);
    ShadeShape(c, maw, 0, 0, kMaw, 3, Light{0.3, 0.7, 0.6});
    if (p.glow > 0) {
        Disc(c, 56, 70, 3 + p.glow * 6, HostileShotRamp().steps[1]);
        Disc(c, 56, 70, 1 + p.glow * 4, HostileShotRamp().steps[4]);
    }
    // Slime dripping off the lower lip.
    Shape drip(w, h);
    drip.Capsule(64, 72, 64, 78 + (p.step % 2) * 3, 2);
    ShadeShape(c, drip, 0, 0, kSlime, 2);
    Outline(c, kYellowKey, kFleshInk);
    Canvas out = Lean(c, kYellowKey, p.lean, p.shake, p.bob);
    Flash(out, kYellowKey, kFleshInk, p.flash);
    return out;
}

// --- the larynx: the stage-2 boss, vocal folds in a cartilage shield under the epiglottis ---
const Ramp kShield =
    MakeRamp({Rgb(90, 66, 90), Rgb(160, 136, 160), Rgb(210, 196, 208), Rgb(236, 230, 234)}, 7);
const Ramp kFold = MakeRamp({Rgb(110, 30, 50), Rgb(200, 90, 110), Rgb(240, 170, 170)}, 5);

Canvas Larynx(const Pose& p) {
    const int w = 144;
    const int h = 128;
    Canvas c(w, h, kYellowKey);
    // The flesh it sits in.
    Shape base(w, h);
    base.Ellipse(72, 104, 62, 22);
    ShadeShape(c, base, 0, 0, kPolyp, 10);
    // Thyroid shield: a broad V of cartilage.
    Shape shield(w, h);
    shield.Ellipse(72, 66, 54, 46);
    shield.Triangle(28, 40, 116, 40, 72, 118);
    ShadeShape(c, shield, 0, 0, kShield, 12, Light{}, 0.22, [](int x, int y) {
        return ((y / 9) % 2 == 0 ? 0.06 : -0.04) + 0.08 * (Noise2(x / 5.0, y / 5.0, 91) - 0.5);
    });
    // The glottis: vocal folds parting to sing.
    const double open = 3 + p.mouth * 13;
    Shape glottis(w, h);
    glottis.Ellipse(72, 74, open, 30);
    ShadeShape(c, glottis, 0, 0, kMaw, 4, Light{0.3, 0.5, 0.6});
    Shape folds(w, h);
    folds.Ellipse(72 - open - 4, 74, 6, 30);
    folds.Ellipse(72 + open + 4, 74, 6, 30);
    ShadeShape(c, folds, 0, 0, kFold, 4);
    if (p.glow > 0) {
        Disc(c, 72, 74, 3 + p.glow * 8, HostileShotRamp().steps[1]);
        Disc(c, 72, 74, 1 + p.glow * 5, HostileShotRamp().steps[4]);
    }
    // The epiglottis, a leaf lid on top, flapping as it moves.
    Shape lid(w, h);
    const double flap = (p.step % 2 == 0 ? 0 : 4) - p.mouth * 6;
    lid.Ellipse(72, 22 + flap, 34, 14);
    ShadeShape(c, lid, 0, 0, kPolyp, 7);
    // Two eyes glaring from the lid.
    Eye(c, 58, 24 + flap, 6, kFleshInk, Rgb(120, 200, 240), true, false);
    Eye(c, 86, 24 + flap, 6, kFleshInk, Rgb(120, 200, 240), true, false);
    Outline(c, kYellowKey, kFleshInk);
    Canvas out = Lean(c, kYellowKey, p.lean, p.shake, p.bob);
    Flash(out, kYellowKey, kFleshInk, p.flash);
    return out;
}

struct BossFiles {
    std::filesystem::path bmp;
    std::filesystem::path rec;
};

void WriteBoss(const std::vector<Canvas>& frames, Colour key, int sheetWidth, const BossFiles& f) {
    SpriteSheet sheet(key, sheetWidth);
    std::vector<FrameRecord> records;
    for (const Canvas& frame : frames) {
        records.push_back(sheet.Record(sheet.Add(frame)));
    }
    WriteSheet(sheet, key, f.bmp);
    WriteRec(f.rec, records);
}

Pose Bob(int k) {
    return Pose{k == 1 || k == 2 ? 2.0 : 0.0, 0, 0, 0, 0, 0, k};
}
Pose Rush(int k, int n) {
    return Pose{std::sin(k * 2 * kPi / n) * 3, -0.12, 0, 0, 0, 0, k};
}
Pose Attack(int k, int n, int fire) {
    // Opens up to the firing frame, then closes.
    const double open = k <= fire ? static_cast<double>(k + 1) / (fire + 1)
                                  : 1.0 - static_cast<double>(k - fire) / (n - fire);
    return Pose{0, 0.04, open, k == fire ? 1.0 : (k == fire - 1 ? 0.5 : 0), 0, 0, 0};
}
Pose Hit(int k, int n) {
    return Pose{0,
                0,
                0.3,
                0,
                k == 0 ? 0.75 : (k == 1 ? 0.35 : 0.0),
                (k % 2 == 0 ? 3.0 : -3.0) * (n - k) / n,
                3};
}

}  // namespace

Canvas CavityKingPicture(Colour key) {
    return CavityKing(Bob(0), key);
}
Canvas LarynxBossPicture(Colour key) {
    Canvas c = Larynx(Bob(0));
    Canvas out(c.Width(), c.Height(), key);
    out.Paste(c, 0, 0, kYellowKey);
    return out;
}

void WriteBosses(const std::filesystem::path& image) {
    // Cavity king: 0-3 move, 4-12 fast, 13-22 attack (fires on its seventh frame, 19),
    // 23-26 hit, 27 the shot.
    std::vector<Canvas> king;
    for (int k = 0; k < 4; ++k) {
        king.push_back(CavityKing(Bob(k), kBlackKey));
    }
    for (int k = 0; k < 9; ++k) {
        king.push_back(CavityKing(Rush(k, 9), kBlackKey));
    }
    for (int k = 0; k < 10; ++k) {
        king.push_back(CavityKing(Attack(k, 10, 6), kBlackKey));
    }
    for (int k = 0; k < 4; ++k) {
        king.push_back(CavityKing(Hit(k, 4), kBlackKey));
    }
    king.push_back(KingShotPicture());
    WriteBoss(king, kBlackKey, 1040,
              {image / "1" / "적(충치왕).bmp", image / "1" / "적(충치왕).rec"});

    // Polyp: 0-3 move, 4-8 fast, 9-13 attack (fires as the run ends, on 13), 14-18 hit, 19 shot.
    std::vector<Canvas> polyp;
    for (int k = 0; k < 4; ++k) {
        polyp.push_back(Polyp(Bob(k)));
    }
    for (int k = 0; k < 5; ++k) {
        polyp.push_back(Polyp(Rush(k, 5)));
    }
    for (int k = 0; k < 5; ++k) {
        polyp.push_back(Polyp(Attack(k, 5, 4)));
    }
    for (int k = 0; k < 5; ++k) {
        polyp.push_back(Polyp(Hit(k, 5)));
    }
    polyp.push_back(PolypShotPicture());
    WriteBoss(polyp, kYellowKey, 920,
              {image / "2" / "후두중간왕.bmp", image / "2" / "후두중간왕.rec"});

    // Larynx: 0-3 loop on every path, 4-8 hit, 9-13 attack (fires on 13), 14 the shot.
    std::vector<Canvas> larynx;
    for (int k = 0; k < 4; ++k) {
        larynx.push_back(Larynx(Bob(k)));
    }
    for (int k = 0; k < 5; ++k) {
        larynx.push_back(Larynx(Hit(k, 5)));
    }
    for (int k = 0; k < 5; ++k) {
        larynx.push_back(Larynx(Attack(k, 5, 4)));
    }
    larynx.push_back(LarynxShotPicture());
    WriteBoss(larynx, kYellowKey, 1050, {image / "2" / "후두왕.bmp", image / "2" / "후두왕.rec"});
}

}  // namespace assetgen
