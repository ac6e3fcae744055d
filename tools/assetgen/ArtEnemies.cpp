// The three germs: the teardrop, the hopping blob and the whining spiky one.
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;
// Flash spares ink by comparing against this exact colour, so outlines and face lines have to use
// this constant to stay dark during a hit.
const Colour kInk = Rgb(24, 12, 28);
const Colour kEyeWhite = Rgb(236, 236, 224);

enum class Mood { kAngry, kDazed, kWhining, kHurt };

// Eyes and mouth centred at (cx, cy); size 1 is a 24-pixel germ.
void DrawFace(Canvas& c, double cx, double cy, double size, Mood mood, double look) {
    // Eye centres lie ex either side of cx and er is the eye radius, so size 1 gives eyes 8 pixels
    // apart with a radius of 2.6.
    const double ex = 4.0 * size;
    const double er = 2.6 * size;
    // side is -1 for the left eye and +1 for the right one; multiplying by it mirrors whatever is
    // drawn beside the eye.
    for (int side = -1; side <= 1; side += 2) {
        const double x = cx + side * ex;
        if (mood == Mood::kDazed) {
            // A dazed eye is two crossing diagonals with no white or pupil. The sizes used here,
            // 0.8 to 0.9, all round to r = 2, a cross 5 pixels wide.
            const int r = static_cast<int>(std::lround(er));
            Line(c, static_cast<int>(x) - r, static_cast<int>(cy) - r, static_cast<int>(x) + r,
                 static_cast<int>(cy) + r, kInk);
            Line(c, static_cast<int>(x) - r, static_cast<int>(cy) + r, static_cast<int>(x) + r,
                 static_cast<int>(cy) - r, kInk);
            continue;
        }
        // The ink disc goes down first and the white one covers all but its outer 0.6 pixel, which
        // leaves the ring round the eye.
        Disc(c, x, cy, er + 0.6, kInk);
        Disc(c, x, cy, er, kEyeWhite);
        // A hurt eye keeps its full size; this value only lowers the pupil, by 1.2 * 0.3 = 0.36
        // pixel.
        const double shut = mood == Mood::kHurt ? 1.2 : 0;
        Disc(c, x + look * 1.2 + 0.3, cy + 0.5 + shut * 0.3, er * 0.5, kInk);
        if (mood == Mood::kAngry) {
            // Frowning brows slanting to the middle.
            Line(c, static_cast<int>(x - side * er), static_cast<int>(cy - er - 1.5),
                 static_cast<int>(x + side * er * 0.2), static_cast<int>(cy - er + 0.5), kInk);
        }
        if (mood == Mood::kWhining || mood == Mood::kHurt) {
            // A tear running down.
            Disc(c, x + side * er * 0.6, cy + er + 2 * size, 1.0 * size, Rgb(120, 200, 240));
        }
    }
    const double my = cy + 5.5 * size;
    if (mood == Mood::kWhining) {
        Disc(c, cx, my + 0.5 * size, 2.6 * size, kInk);
        Disc(c, cx, my + 1.2 * size, 1.3 * size, Rgb(200, 60, 80));
    } else if (mood == Mood::kHurt || mood == Mood::kDazed) {
        // Odd columns drop by one pixel, which makes a zigzag seven pixels wide; i & 1 is also 1
        // for the odd negative values.
        for (int i = -3; i <= 3; ++i) {
            c.Set(static_cast<int>(cx) + i, static_cast<int>(my + ((i & 1) ? 1 : 0)), kInk);
        }
    } else {
        // The offset is added before truncation, so the corners drop only where the fraction
        // carries over. With my = 23.95 the middle pixel lands on row 23 and the other four on row
        // 24; with my = 25.175 all five stay on row 25.
        for (int i = -2; i <= 2; ++i) {
            c.Set(static_cast<int>(cx) + i, static_cast<int>(my + std::abs(i) * 0.4), kInk);
        }
    }
}

// The white flash of a hit.
void Flash(Canvas& c, double amount) {
    // Works over the whole finished canvas. Key pixels are skipped because a mixed key colour
    // would no longer count as background.
    for (int y = 0; y < c.Height(); ++y) {
        for (int x = 0; x < c.Width(); ++x) {
            const Colour p = c.At(x, y);
            if (p != kYellowKey && p != kInk) {
                c.Set(x, y, Mix(p, Rgb(240, 236, 226), amount));
            }
        }
    }
}

// --- kind 0: the teardrop ---
const Ramp kTeal =
    MakeRamp({Rgb(10, 60, 70), Rgb(30, 140, 130), Rgb(110, 214, 170), Rgb(210, 246, 210)}, 6);

// Body and tip go into one mask and are shaded together, so no edge shows where they join. bend
// moves the tip sideways. squash widens and flattens the body and lowers it so that its bottom
// hardly moves: at 0.6 the centre is 22.7 and the half height 8.075, giving 30.775 against 31 at
// rest.
Canvas Teardrop(double bend, double squash, Mood mood, double flash) {
    Canvas c(24, 32, kYellowKey);
    Shape s(24, 32);
    const double r = 9.5 * (1 + squash * 0.25);
    const double cy = 21.5 + squash * 2;
    s.Ellipse(12, cy, r, 9.5 * (1 - squash * 0.25));
    // The base corners, 0.8 r out and 4 pixels above the centre, fall inside the ellipse for the
    // squash values used, so they do not stick out at the sides.
    s.Triangle(12 - r * 0.8, cy - 4, 12 + r * 0.8, cy - 4, 12 + bend, 2 + squash * 6);
    ShadeShape(c, s, 0, 0, kTeal, 5);
    Outline(c, kYellowKey, kInk);
    DrawFace(c, 12, cy - 1, 0.85, mood, bend * 0.2);
    // A glint on the upper left.
    c.Set(7, static_cast<int>(cy) - 6, Rgb(230, 250, 236));
    c.Set(8, static_cast<int>(cy) - 7, Rgb(230, 250, 236));
    // The flash comes last so that the glint and the eye whites brighten with the body.
    if (flash > 0) {
        Flash(c, flash);
    }
    return c;
}

// --- kind 1: the hopping blob ---
// Pale lilac: it must stand out 4.5:1 against the throat's dark middle layers.
const Ramp kPurple =
    MakeRamp({Rgb(120, 70, 160), Rgb(184, 130, 222), Rgb(222, 184, 246), Rgb(248, 232, 252)}, 6);

Canvas Blob(double lift, double stretch, double lean, Mood mood, double flash) {
    Canvas c(32, 32, kYellowKey);
    Shape s(32, 32);
    const double rx = 11 * (1 - stretch * 0.3);
    const double ry = 9 * (1 + stretch * 0.45);
    // Subtracting ry keeps the bottom of the body at 31 - lift however far it stretches. For lift
    // 6 and stretch 0.55, ry is 11.2275 and cy is 13.7725, so the bottom is at 25.
    const double cy = 31 - ry - lift;
    s.Ellipse(16 + lean, cy, rx, ry);
    // Little feet (or the drip of a blob in the air).
    s.Ellipse(16 + lean - rx * 0.55, cy + ry * 0.8, 3, 2.2);
    s.Ellipse(16 + lean + rx * 0.55, cy + ry * 0.8, 3, 2.2);
    ShadeShape(c, s, 0, 0, kPurple, 6);
    // Cilia on top.
    for (int k = -2; k <= 2; ++k) {
        const double bx = 16 + lean + k * rx * 0.35;
        // The root follows the top of the ellipse: at k = 2 it is 0.7 rx from the middle, where
        // the height is sqrt(1 - 0.49), about 0.71 ry. The extra 0.5 sinks it into the body.
        const double by = cy - ry * std::sqrt(std::max(0.0, 1 - std::pow(k * 0.35, 2))) + 0.5;
        // Adding k to the tip fans the cilia outwards. They are drawn before Outline so that they
        // get an ink border too.
        Line(c, static_cast<int>(bx), static_cast<int>(by), static_cast<int>(bx + lean * 0.5 + k),
             static_cast<int>(by - 3), kPurple.steps[1]);
    }
    Outline(c, kYellowKey, kInk);
    DrawFace(c, 16 + lean, cy - 1, 0.9, mood, lean * 0.3);
    if (flash > 0) {
        Flash(c, flash);
    }
    return c;
}

// --- kind 2: the whining spiky one ---
const Ramp kOrange =
    MakeRamp({Rgb(90, 20, 10), Rgb(190, 70, 20), Rgb(240, 150, 50), Rgb(246, 220, 140)}, 6);
const Ramp kSpike = MakeRamp({Rgb(70, 40, 16), Rgb(150, 110, 40), Rgb(220, 190, 90)}, 4);

// Spikes and body are separate masks because they use different ramps. The body is painted second
// and hides the spike bases, whose corners lie about 6.9 pixels from the centre, inside the 9.5 by
// 9 ellipse.
Canvas Spiky(double turn, double spikeLength, Mood mood, double flash, double shake) {
    Canvas c(32, 32, kYellowKey);
    const double cx = 16 + shake;
    const double cy = 16;
    Shape spikes(32, 32);
    for (int k = 0; k < 8; ++k) {
        const double a = turn + k * kPi / 4;
        const double ax = std::cos(a);
        const double ay = std::sin(a);
        const double reach = 9 + spikeLength;
        // (ax, ay) points outwards and (-ay, ax) lies across it: the tip is at reach, and the base
        // is 6 pixels out and 7 wide.
        spikes.Triangle(cx + ax * reach, cy + ay * reach, cx + ay * 3.5 + ax * 6,
                        cy - ax * 3.5 + ay * 6, cx - ay * 3.5 + ax * 6, cy + ax * 3.5 + ay * 6);
    }
    ShadeShape(c, spikes, 0, 0, kSpike, 2);
    Shape body(32, 32);
    body.Ellipse(cx, cy, 9.5, 9);
    ShadeShape(c, body, 0, 0, kOrange, 5);
    // Outlining after both layers puts ink round the joint silhouette only, not between body and
    // spikes.
    Outline(c, kYellowKey, kInk);
    DrawFace(c, cx, cy - 2, 0.8, mood, 0);
    if (flash > 0) {
        Flash(c, flash);
    }
    return c;
}

// The frames of one kind on the shared sheet, with its masks in the shared file.
void WriteKind(SpriteSheet& sheet, MaskFile& masks, const std::vector<Canvas>& frames,
               const std::filesystem::path& rec) {
    // Indices stay in the order of frames, so the position of a record in the rec file is the
    // frame number.
    std::vector<int> index;
    for (const Canvas& f : frames) {
        index.push_back(sheet.Add(f));
    }
    std::vector<FrameRecord> records;
    for (int i : index) {
        records.push_back(sheet.Record(i, &masks));
    }
    WriteRec(rec, records);
}

}  // namespace

// Each WriteKind call writes its own rec file, while sheet and masks go on collecting. Both are
// saved only after the third kind, since an earlier save would lack the later frames.
void WriteEnemies(const std::filesystem::path& image) {
    SpriteSheet sheet(kYellowKey, 360);
    MaskFile masks;
    // Kind 0: frames 0-1 fly, 2-4 the hit reaction (the last one shows while it falls).
    WriteKind(sheet, masks,
              {Teardrop(-2, 0, Mood::kAngry, 0), Teardrop(2, 0, Mood::kAngry, 0),
               Teardrop(0, 0.3, Mood::kHurt, 0.7), Teardrop(0, 0.6, Mood::kHurt, 0.2),
               Teardrop(0, 0.2, Mood::kDazed, 0)},
              image / "눈물이.rec");
    // Kind 1: frames 0-5 the hit reaction, 6-10 the hop it flies with.
    WriteKind(sheet, masks,
              {Blob(0, -0.5, 0, Mood::kHurt, 0.75), Blob(0, -0.6, -2, Mood::kHurt, 0.3),
               Blob(1, -0.3, 2, Mood::kHurt, 0.1), Blob(1, -0.3, -2, Mood::kHurt, 0),
               Blob(0, 0, 1, Mood::kHurt, 0), Blob(0, -0.2, 0, Mood::kDazed, 0),
               Blob(0, -0.6, 0, Mood::kAngry, 0), Blob(2, 0, 0, Mood::kAngry, 0),
               Blob(6, 0.55, 0, Mood::kAngry, 0), Blob(9, 0.1, 0, Mood::kAngry, 0),
               Blob(5, 0.4, 0, Mood::kAngry, 0)},
              image / "졸랑이.rec");
    // Kind 2: frames 0-4 fly (spikes turning, whining), 5-9 the hit reaction.
    std::vector<Canvas> spiky;
    // Five steps of kPi / 20 make kPi / 4, the spacing of the eight spikes, so the step from frame
    // 4 back to frame 0 continues the same turn.
    for (int k = 0; k < 5; ++k) {
        spiky.push_back(Spiky(k * kPi / 20, 4 + (k % 2), Mood::kWhining, 0, 0));
    }
    spiky.push_back(Spiky(0, 2, Mood::kHurt, 0.75, 0));
    spiky.push_back(Spiky(0.2, 1, Mood::kHurt, 0.3, -2));
    spiky.push_back(Spiky(0.4, 1, Mood::kHurt, 0.1, 2));
    spiky.push_back(Spiky(0.6, 2, Mood::kHurt, 0, -1));
    spiky.push_back(Spiky(0.8, 0, Mood::kDazed, 0, 0));
    WriteKind(sheet, masks, spiky, image / "찡찡이.rec");
    WriteSheet(sheet, kYellowKey, image / "적(고정).bmp");
    WriteFile(image / "적(고정).col", masks.Bytes());
}

}  // namespace assetgen
