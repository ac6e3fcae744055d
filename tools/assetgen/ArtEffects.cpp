// The boss explosion, the energy pick-ups and the shot hit flash.
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"
#include "SpriteSheet.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979;

// Fire from the white-hot core out to dark smoke; never pure black, which is the key.
const Ramp kFire = MakeRamp({Rgb(44, 30, 34), Rgb(110, 40, 30), Rgb(210, 70, 20), Rgb(246, 150, 40),
                             Rgb(250, 226, 120), Rgb(246, 246, 220)},
                            10);

Canvas ExplosionFrame(int k, int count) {
    const int size = 112;
    Canvas c(size, size, kBlackKey);
    const double age = static_cast<double>(k) / (count - 1);  // 0 .. 1
    Prng rng(900);
    const double cx = size / 2.0;
    const double cy = size / 2.0 + 6;
    // Puffs fly out from the centre; each keeps its direction through the frames.
    const double fade = age > 0.6 ? (age - 0.6) / 0.4 : 0;  // thinning smoke at the end
    for (int i = 0; i < 16; ++i) {
        const double a = (i + rng.Unit() * 0.7) * 2 * kPi / 16;
        const double speed = 0.45 + rng.Unit() * 0.55;
        const double r0 = 7 + rng.Unit() * 7;
        const double dist = speed * 36 * std::sqrt(age);
        const double r = r0 * (0.7 + 1.1 * age);
        const double px = cx + std::cos(a) * dist;
        const double py = cy + std::sin(a) * dist * 0.85 - age * 12;  // smoke rises
        const double heat = std::max(0.0, 1.05 - age * 0.95 - dist / 160);
        for (int y = static_cast<int>(py - r) - 1; y <= py + r + 1; ++y) {
            for (int x = static_cast<int>(px - r) - 1; x <= px + r + 1; ++x) {
                const double d = std::hypot(x + 0.5 - px, y + 0.5 - py) / r;
                if (d > 1 || !c.Inside(x, y) || Bayer(x, y) < fade * (0.4 + 0.6 * d)) {
                    continue;
                }
                const double t = heat * (1.15 - 0.6 * d) + 0.12 * (1 - d);
                const Colour was = c.At(x, y);
                const Colour now = kFire.Pick(t, x, y);
                // Hotter wins where puffs overlap.
                if (was == kBlackKey || Red(now) + Green(now) > Red(was) + Green(was)) {
                    c.Set(x, y, now);
                }
            }
        }
    }
    if (k == 0) {
        Disc(c, cx, cy, 16, kFire.steps[6]);
        Disc(c, cx, cy, 11, kFire.steps[9]);
    }
    return c;
}

// The energy pick-up: a plump white-and-blue cross, the ship's own colours, with a navy rim and a
// glint running round it. No germ is a cross and none is blue, so it never reads as an enemy.
const Ramp kPickUp =
    MakeRamp({Rgb(30, 64, 170), Rgb(70, 120, 236), Rgb(160, 196, 250), Rgb(244, 248, 255)}, 6);
const Colour kPickUpRim = Rgb(14, 20, 70);

Canvas Orb(int k, int count) {
    Canvas c(24, 24, kYellowKey);
    const double pulse = 0.5 + 0.5 * std::cos(2 * kPi * k / count);
    Shape cross(24, 24);
    cross.Capsule(12, 3.5, 12, 20.5, 3.4);
    cross.Capsule(3.5, 12, 20.5, 12, 3.4);
    ShadeShape(c, cross, 0, 0, kPickUp, 3, Light{}, 0.35 + 0.15 * pulse);
    Outline(c, kYellowKey, kPickUpRim);
    // The glint walks round the four arms' tips, one a frame.
    const int tips[4][2] = {{12, 5}, {19, 12}, {12, 19}, {5, 12}};
    const int* tip = tips[k % 4];
    c.Set(tip[0], tip[1], kPickUp.steps[5]);
    c.Set(tip[0] - 1, tip[1], kPickUp.steps[4]);
    c.Set(tip[0] + 1, tip[1], kPickUp.steps[4]);
    c.Set(tip[0], tip[1] - 1, kPickUp.steps[4]);
    c.Set(tip[0], tip[1] + 1, kPickUp.steps[4]);
    c.Set(11, 11, kPickUp.steps[5]);
    c.Set(12, 11, kPickUp.steps[5]);
    return c;
}

Canvas HitFlash() {
    Canvas c(52, 38, kBlackKey);
    const double cx = 25.5;
    const double cy = 18.5;
    const Ramp ramp =
        MakeRamp({Rgb(170, 40, 20), Rgb(246, 140, 40), Rgb(250, 230, 140), Rgb(246, 246, 230)}, 6);
    for (int y = 4; y < 33; ++y) {
        for (int x = 10; x < 41; ++x) {
            const double dx = x + 0.5 - cx;
            const double dy = y + 0.5 - cy;
            const double a = std::atan2(dy, dx);
            const double rays = 8 + 6 * std::pow(std::abs(std::cos(a * 4)), 6);
            const double d = std::hypot(dx, dy * 1.05);
            if (d < rays) {
                c.Set(x, y, ramp.Pick(1.05 - d / rays, x, y));
            }
        }
    }
    return c;
}

}  // namespace

void WriteEffects(const std::filesystem::path& image) {
    SpriteSheet boom(kBlackKey, 480);
    std::vector<FrameRecord> records;
    constexpr int kBoomFrames = 8;
    for (int k = 0; k < kBoomFrames; ++k) {
        records.push_back(boom.Record(boom.Add(ExplosionFrame(k, kBoomFrames))));
    }
    WriteSheet(boom, kBlackKey, image / "폭파.bmp");
    WriteRec(image / "폭파.rec", records);

    SpriteSheet balls(kYellowKey, 256);
    records.clear();
    constexpr int kOrbFrames = 6;
    for (int k = 0; k < kOrbFrames; ++k) {
        records.push_back(balls.Record(balls.Add(Orb(k, kOrbFrames))));
    }
    WriteSheet(balls, kYellowKey, image / "볼.bmp");
    WriteRec(image / "볼.rec", records);

    // The game cuts the flash at (10, 4, 41, 33); it is drawn exactly there.
    Canvas flash = HitFlash();
    ProtectKey(flash, kBlackKey);
    WriteBmp(flash, image / "bomb.bmp");
}

}  // namespace assetgen
