// The boss explosion, the energy orbs and the shot hit flash.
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

const Ramp kOrb =
    MakeRamp({Rgb(10, 70, 60), Rgb(30, 170, 120), Rgb(120, 240, 180), Rgb(230, 250, 236)}, 6);

Canvas Orb(int k, int count) {
    Canvas c(24, 24, kYellowKey);
    const double phase = 2 * kPi * k / count;
    // A dithered halo of light round the orb.
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 24; ++x) {
            const double d = std::hypot(x + 0.5 - 12, y + 0.5 - 12);
            const double halo = (11.5 - d) / 4.0 + 0.15 * std::sin(phase * 2 + d);
            if (d > 7.5 && d < 11.5 && halo > Bayer(x, y)) {
                c.Set(x, y, d < 9.5 ? Rgb(120, 236, 190) : Rgb(60, 180, 140));
            }
        }
    }
    ShadeEllipse(c, 12, 12, 7.5, 7.5, kOrb);
    // A bright band turning round the orb.
    for (int y = 5; y < 20; ++y) {
        for (int x = 5; x < 20; ++x) {
            const double u = (x + 0.5 - 12) / 7.5;
            const double v = (y + 0.5 - 12) / 7.5;
            if (u * u + v * v > 0.9) {
                continue;
            }
            const double band = std::sin(u * 3 + phase) * 0.5 + v;
            if (std::abs(band) < 0.14) {
                c.Set(x, y, Rgb(236, 250, 240));
            }
        }
    }
    c.Set(9, 8, Rgb(246, 250, 246));
    c.Set(8, 9, Rgb(246, 250, 246));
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
