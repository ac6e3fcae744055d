// Every hostile shot, the germs' and the bosses', in one family of hot amber: far from the ship's
// cyan bolts in hue, and bright enough to stand out 4.5:1 against both stages' dark far layers.
// A dark rim keeps them readable where they cross a lighter middle layer.
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"

namespace assetgen {

const Ramp& HostileShotRamp() {
    static const Ramp ramp =
        MakeRamp({Rgb(200, 80, 10), Rgb(244, 150, 30), Rgb(250, 206, 80), Rgb(252, 244, 200)}, 6);
    return ramp;
}

Colour HostileShotRim() {
    return Rgb(70, 20, 4);
}

namespace {

// Lit from the upper left but never darker than the ramp's foot: the body stays bright.
void ShadeBright(Canvas& c, const Shape& s) {
    ShadeShape(c, s, 0, 0, HostileShotRamp(), 3, Light{}, 0.45);
}

}  // namespace

Canvas EnemyShotPicture() {
    Canvas c(10, 10, kBlackKey);
    Disc(c, 5, 5, 5, HostileShotRim());
    ShadeEllipse(c, 5, 5, 4, 4, HostileShotRamp());
    return c;
}

namespace {

// A glob spat forward: a round head with its tail drawn out behind it to the right.
Canvas Glob(int w, int h, Colour key) {
    Canvas c(w, h, key);
    Shape s(w, h);
    const double cx = h / 2.0 + 1.0;
    const double cy = h / 2.0;
    s.Ellipse(cx, cy, cx - 1.0, cy - 1.0);
    s.Triangle(cx, 2.0, cx, h - 2.0, w - 1.0, cy);
    ShadeBright(c, s);
    Outline(c, key, HostileShotRim());
    return c;
}

}  // namespace

Canvas KingShotPicture() {
    return Glob(22, 14, kBlackKey);
}

Canvas PolypShotPicture() {
    return Glob(18, 12, kYellowKey);
}

Canvas LarynxShotPicture() {
    // A ring of sound, the arc of a crescent facing the ship.
    Canvas c(14, 24, kYellowKey);
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 14; ++x) {
            const double u = (x + 0.5 - 14) / 10.0;
            const double v = (y + 0.5 - 12) / 11.5;
            const double d = std::sqrt(u * u + v * v);
            if (d < 1 && d > 0.62) {
                c.Set(x, y, HostileShotRamp().Pick(1.5 - d, x, y));
            }
        }
    }
    Outline(c, kYellowKey, HostileShotRim());
    return c;
}

}  // namespace assetgen
