// The scrolling layers of both stages: far backdrops, middle strips and the near terrain.
#include <algorithm>
#include <cmath>

#include "ArtKit.h"
#include "ArtParts.h"

namespace assetgen {

namespace {

// The margin has to stay wider than the largest shading radius in use, 18 in Tongue. Shading at x
// = 0 then looks at real neighbours from the other end of the strip instead of the border of the
// shape.
constexpr int kMargin = 48;  // columns drawn beyond each end so shading runs across the wrap
// Fill starts at depth -kPad, so the attached side of a shape lies 24 rows outside the picture.
// With radii up to 18 the first visible row is already past the slope and gets flat shading.
constexpr int kPad = 24;     // rows beyond the attached edge, so it is not shaded as a rim

// Smooth noise that repeats exactly every `period` pixels.
double Wave(double x, int period, double wavelength, int seed) {
    // The wavelength is bent to fit a whole number of cells, or the noise would jump at the wrap.
    // For period 3480 and wavelength 520, 6.69 rounds to 7 cells of about 497 pixels. The lower
    // limit of 1 covers wavelengths longer than the period.
    const int cells = std::max(1, static_cast<int>(std::lround(period / wavelength)));
    return Noise1(x * cells / period, cells, seed);
}
double Grain(double x, double y, int period, double size, int seed) {
    // Only x is fitted to the period, as in Wave; y is divided by the plain size because the
    // strips do not repeat vertically.
    const int cells = std::max(1, static_cast<int>(std::lround(period / size)));
    return Noise2Periodic(x * cells / period, y / size, cells, seed);
}

// A strip drawn with a margin on both sides and pad rows above and below; features hang from
// the top edge (hanging) or stand on the bottom edge. Depth d counts from that edge.
class Strip {
public:
    // The canvas has the side margins but no pad rows, while the shapes have both. Shade and
    // SeamBetween make up the difference by passing -kPad as the vertical offset.
    Strip(int width, int height, bool hanging)
        : width(width),
          height(height),
          hanging(hanging),
          canvas(width + 2 * kMargin, height, kYellowKey) {}

    // Every shape of a strip gets the same size, so one index into `in` means the same pixel in
    // all of them. Jaw relies on this when it masks decay with teeth.
    Shape NewShape() const { return Shape(width + 2 * kMargin, height + 2 * kPad); }
    int Columns() const { return width + 2 * kMargin; }
    // Column 0 is x = -48. Noise taken at this x repeats with the strip's width, so the margin
    // columns match the columns at the far end.
    double X(int column) const { return column - kMargin; }
    // Shape row of a depth.
    int Row(int d) const { return hanging ? d + kPad : height - 1 - d + kPad; }
    // Fill only sets pixels, so filling a column twice keeps the deeper of the two. Collars and
    // folds can therefore be laid over the base gum or flesh without cutting into it. Depths
    // beyond the shape are dropped by Shape::Set.
    void Fill(Shape& s, int column, double depth) const {
        for (int d = -kPad; d < depth; ++d) {
            s.Set(column, Row(d));
        }
    }
    // Calls draw(shift) once for every copy of a feature near the wrap point.
    template <class F>
    void Wrapped(F draw) const {
        // With width 3480 the shifts are -3432, 48 and 3528. A feature at x = 3470 lands in column
        // 3518 and again in column 38 of the left margin; the third copy falls outside and
        // Shape::Set ignores it. Any random draws must be made before calling this, or the copies
        // would differ.
        for (int k = -1; k <= 1; ++k) {
            draw(kMargin + k * width);
        }
    }
    // The texture is called with canvas pixels, which include the margin. That is why the callers'
    // textures subtract kMargin before asking for periodic grain.
    void Shade(const Shape& s, const Ramp& ramp, double radius, double ambient,
               const Texture& texture = nullptr) {
        ShadeShape(canvas, s, 0, -kPad, ramp, radius, Light{}, ambient, texture);
    }
    void SeamBetween(const Shape& front, const Shape& back, Colour c) {
        Seam(canvas, front, back, 0, -kPad, c);
    }
    // The outline is drawn before the margins are cut off, so a pixel at either end still sees its
    // neighbour across the wrap. Passing kYellowKey as the outline skips that step.
    Canvas Finish(Colour outline) {
        if (outline != kYellowKey) {
            Outline(canvas, kYellowKey, outline);
        }
        Canvas out(width, height, kYellowKey);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                out.Set(x, y, canvas.At(x + kMargin, y));
            }
        }
        ProtectKey(out, kYellowKey);
        return out;
    }

    int width;
    int height;
    bool hanging;
    Canvas canvas;
};

// --- stage 1: the mouth ---

struct JawStyle {
    Ramp gum;
    Ramp enamel;
    Ramp decay;
    Colour outline;
    Colour seam;
    // Offsets of this seed feed the gum wave and the grain textures, and a multiple of it starts
    // the tooth sequence, so one number fixes the whole strip.
    int seed;
    double gumBase;   // gum thickness
    double gumSwing;  // how much it varies
    double scale;     // tooth size
    int reach;        // deepest a tooth may reach
    double fangChance;
    // Tested for molars only; fangs never get a decay spot.
    double decayChance;
};

// A row of teeth set in a gum: molars with cusps, and long enamel fangs (stalactites when
// hanging) that the ship has to fly around.
Canvas Jaw(int width, int height, bool hanging, const JawStyle& st) {
    Strip s(width, height, hanging);
    Shape gum = s.NewShape();
    Shape teeth = s.NewShape();
    Shape decay = s.NewShape();
    // Broad swells about 520 pixels long plus a ripple of about 110 pixels at 0.35 of their
    // height. It takes strip x, not a column, and is used again below to seat each tooth.
    auto gumDepth = [&](double x) {
        return st.gumBase + st.gumSwing * Wave(x, width, 520, st.seed) +
               0.35 * st.gumSwing * Wave(x, width, 110, st.seed + 1);
    };
    for (int c = 0; c < s.Columns(); ++c) {
        s.Fill(gum, c, gumDepth(s.X(c)));
    }
    Prng rng(static_cast<std::uint64_t>(st.seed) * 7919u);
    double p = rng.Range(0, 20);
    while (p < width - 30 * st.scale) {
        // The draws from rng form one sequence, so adding, removing or reordering one changes
        // every later tooth in the strip.
        const bool fang = rng.Unit() < st.fangChance;
        const double w = fang ? rng.Range(16, 28) * st.scale : rng.Range(38, 58) * st.scale;
        // A tooth that would end within 4 pixels of the right end stops the row, so no tooth body
        // straddles the wrap point.
        if (p + w > width - 4) {
            break;
        }
        const double cx = p + w / 2;
        // The tooth starts 10 pixels inside the gum. The gum is shaded after the teeth and hides
        // this part, including the narrowed base of a molar.
        const double root = gumDepth(cx) - 10;
        (void)hanging;
        // A fang's length depends on reach alone, while its width and a molar's length follow
        // scale, so the far jaw has slimmer fangs. Range needs its low end no greater than its
        // high end, so reach must be at least 28.
        const double len = fang ? rng.Range(st.reach / 2, st.reach) * 1.0
                                : rng.Range(28, std::min(60, st.reach)) * st.scale;
        // The length is counted from the root, so it can overshoot: root 25 plus length 140 gives
        // 165, cut to 152 in the near upper jaw. Since v is measured against this tip, a shortened
        // fang still ends in a point.
        const double tip = std::min<double>(root + len, st.reach);
        const bool decayed = !fang && rng.Unit() < st.decayChance;
        const double spotU = rng.Unit() * 0.8 - 0.4;
        const double spotV = 0.3 + rng.Unit() * 0.4;
        s.Wrapped([&](int shift) {
            // Scans two columns more than the tooth on each side to allow for truncation; the
            // tests on u and v decide the real outline. The added 0.5 samples pixel centres.
            for (int col = static_cast<int>(cx - w / 2) - 2;
                 col <= static_cast<int>(cx + w / 2) + 2; ++col) {
                const int column = col + shift;
                const double u = (col + 0.5 - cx) / (w / 2);
                for (int d = static_cast<int>(root); d <= static_cast<int>(tip) + 1; ++d) {
                    const double v = (d + 0.5 - root) / (tip - root);  // 0 root .. 1 tip
                    bool inside;
                    if (fang) {
                        // The power 0.7 makes the sides bulge: halfway down, the half width is
                        // 0.62 instead of 0.5. The max keeps pow away from a negative base, which
                        // would give NaN just past the tip.
                        const double half = std::pow(std::max(0.0, 1 - v), 0.7);
                        inside = v <= 1 && std::abs(u) <= half + (v > 0.92 ? 0 : 0.05);
                    } else {
                        // Recentres v to -1..1 for a rounded box. At u = 0.8 the first term is
                        // 0.51, leaving |vv| up to 0.84, so the tooth there runs from v = 0.08 to
                        // 0.92.
                        const double vv = 2 * v - 1;
                        inside = std::pow(std::abs(u), 3) + std::pow(std::abs(vv), 4) <= 1;
                        // At the centre line everything beyond v = 0.86 is cut away. At u = 0.17
                        // the cut begins only at about 0.95, and by u = 0.5 it has practically
                        // vanished, which leaves a cusp on each side.
                        if (v > 1 - 0.14 * std::exp(-u * u / 0.03)) {
                            inside = false;  // the groove between two cusps
                        }
                    }
                    if (inside) {
                        teeth.Set(column, s.Row(d));
                        if (decayed) {
                            // The spot is an ellipse in tooth coordinates, so it scales with the
                            // tooth. Its centre stays within 0.4 of the middle in u and between
                            // 0.3 and 0.7 in v.
                            const double du = (u - spotU) / 0.32;
                            const double dv = (v - spotV) / 0.22;
                            if (du * du + dv * dv < 1) {
                                decay.Set(column, s.Row(d));
                            }
                        }
                    }
                }
            }
            // A gum collar round the root.
            for (int col = static_cast<int>(cx - w / 2) - 3;
                 col <= static_cast<int>(cx + w / 2) + 3; ++col) {
                const double u = (col + 0.5 - cx) / (w / 2 + 3);
                if (std::abs(u) <= 1) {
                    // The collar is measured from the gum depth at the tooth's centre and swells 4
                    // pixels further there, so about 14 pixels of the tooth are covered in the
                    // middle. It spreads 3 pixels past each side.
                    s.Fill(gum, col + shift, gumDepth(cx) + 4 * std::sqrt(1 - u * u));
                }
            }
        });
        p += w + rng.Range(3, 30) * st.scale;
    }
    for (std::size_t i = 0; i < decay.in.size(); ++i) {
        decay.in[i] = decay.in[i] && teeth.in[i];
    }
    // Subtracting kMargin gives strip x, so the grain joins up at the wrap. Taking off 0.5 lets it
    // darken as well as lighten.
    const Texture enamelGrain = [&](int x, int y) {
        return 0.10 * (Grain(x - kMargin, y, width, 5, st.seed + 3) - 0.5);
    };
    const Texture gumGrain = [&](int x, int y) {
        return 0.22 * (Grain(x - kMargin, y, width, 7, st.seed + 4) - 0.5) +
               0.10 * (Grain(x - kMargin, y, width, 2.5, st.seed + 5) - 0.5);
    };
    // The order is back to front: decay goes over the enamel, then the gum over the roots. The
    // seam comes last because it recolours tooth pixels that touch the gum.
    s.Shade(teeth, st.enamel, 7 * st.scale, 0.25, enamelGrain);
    s.Shade(decay, st.decay, 3, 0.2);
    s.Shade(gum, st.gum, 9, 0.22, gumGrain);
    s.SeamBetween(gum, teeth, st.seam);
    return s.Finish(st.outline);
}

// The values are matched to JawStyle's fields by position, so a new field in the middle of the
// struct must be added here and in FarJaw at the same place. The bare numbers are gumBase 20,
// gumSwing 20 and scale 1.0.
JawStyle NearJaw(int seed, int reach, double fangChance) {
    return JawStyle{
        MakeRamp({Rgb(84, 18, 38), Rgb(160, 44, 66), Rgb(216, 96, 112), Rgb(244, 170, 170)}, 7),
        MakeRamp({Rgb(110, 100, 86), Rgb(190, 180, 150), Rgb(232, 226, 204), Rgb(246, 244, 234)},
                 7),
        MakeRamp({Rgb(40, 24, 12), Rgb(92, 56, 24), Rgb(150, 104, 48)}, 4),
        Rgb(48, 8, 22),
        Rgb(120, 40, 50),
        seed,
        20,
        20,
        1.0,
        reach,
        fangChance,
        0.25};
}

// Distance is suggested by duller ramps with fewer steps, teeth at 0.7 scale and a thicker gum
// than in NearJaw.
JawStyle FarJaw(int seed, int reach) {
    return JawStyle{MakeRamp({Rgb(60, 14, 30), Rgb(110, 34, 52), Rgb(150, 66, 80)}, 5),
                    MakeRamp({Rgb(90, 64, 66), Rgb(140, 116, 112), Rgb(176, 156, 146)}, 5),
                    MakeRamp({Rgb(50, 30, 24), Rgb(80, 52, 36)}, 2),
                    Rgb(40, 10, 22),
                    Rgb(70, 24, 36),
                    seed,
                    34,
                    22,
                    0.7,
                    reach,
                    0.3,
                    0.2};
}

// The tongue: a broad hump covered in papillae, seen beyond the lower teeth.
Canvas Tongue(int width, int height) {
    Strip s(width, height, false);
    Shape tongue = s.NewShape();
    for (int c = 0; c < s.Columns(); ++c) {
        const double x = s.X(c);
        s.Fill(tongue, c, 40 + 60 * Wave(x, width, 900, 41) + 20 * Wave(x, width, 230, 42));
    }
    const Ramp flesh =
        MakeRamp({Rgb(70, 16, 34), Rgb(136, 40, 62), Rgb(190, 80, 96), Rgb(214, 120, 126)}, 6);
    // Thresholds turn smooth noise into separate bumps: above 0.72 a pixel is raised by 0.25,
    // below 0.2 it is darkened by 0.12, and anything between is left as it is.
    const Texture papillae = [&](int x, int y) {
        const double n = Grain(x - kMargin, y, width, 3, 43);
        return n > 0.72 ? 0.25 : n < 0.2 ? -0.12 : 0;
    };
    s.Shade(tongue, flesh, 18, 0.2, papillae);
    return s.Finish(Rgb(40, 10, 22));
}

// Far backdrop of the mouth: the dark roof of the cavity with palate ridges, the throat far
// away in the middle.
Canvas MouthFar() {
    // No Strip is needed here, since each pixel is computed on its own and nothing is shaded from
    // a neighbour. Wave and Grain take w as their period, so the picture still repeats sideways.
    const int w = 1280;
    const int h = 480;
    Canvas c(w, h, 0);
    const Ramp ramp =
        MakeRamp({Rgb(20, 4, 10), Rgb(60, 12, 26), Rgb(104, 26, 44), Rgb(140, 50, 62)}, 12);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double v = (y - 240.0) / 240.0;
            double t = 0.25 + 0.55 * v * v;  // darker towards the throat in the middle
            // Palate ridges: soft arcs across the roof and the floor.
            const double ridge = std::sin((std::abs(v) * 9 + Wave(x, w, 160, 51) * 1.2) * 3.14159);
            // Multiplying by |v| fades the ridges out towards the throat. The 9 inside the sine
            // gives four and a half light and dark cycles from the middle to either edge, each
            // about 53 rows.
            t += 0.12 * ridge * std::abs(v);
            t += 0.10 * (Grain(x, y, w, 24, 52) - 0.5) + 0.06 * (Grain(x, y, w, 6, 53) - 0.5);
            c.Set(x, y, ramp.Pick(t, x, y));
        }
    }
    return c;
}

// --- stage 2: the throat ---

struct FleshStyle {
    Ramp flesh;
    Ramp mucus;
    Ramp cartilage;
    Colour outline;
    Colour seam;
    int seed;
    double base;
    double swing;
    int reach;
    // Tried once at each stop along the strip, for a drip on a hanging strip or for a pool on a
    // standing one.
    double dripChance;
    int ringSpacing;  // cartilage rings, the same on the top and bottom strip
    // Base height of a ring; Throat adds a small variation for each ring.
    double ringDepth;
};

// Collects flesh, rings and mucus as separate shapes over the whole strip, then shades them in
// that order so the mucus lies on top. The same code serves roof and floor; `hanging` decides the
// side and whether mucus drips or pools.
Canvas Throat(int width, int height, bool hanging, const FleshStyle& st) {
    Strip s(width, height, hanging);
    Shape flesh = s.NewShape();
    Shape mucus = s.NewShape();
    Shape rings = s.NewShape();
    auto depth = [&](double x) {
        return st.base + st.swing * Wave(x, width, 700, st.seed) +
               0.4 * st.swing * Wave(x, width, 140, st.seed + 1);
    };
    for (int c = 0; c < s.Columns(); ++c) {
        s.Fill(flesh, c, depth(s.X(c)));
    }
    Prng rng(static_cast<std::uint64_t>(st.seed) * 104729u);
    // Folds: big rounded lobes of flesh that narrow the passage.
    double p = rng.Range(40, 200);
    // Unlike a tooth, a fold may cross the wrap point: starting just under width - 120 with a
    // width of 180 it ends up to 60 pixels past the end, and the copy from Wrapped continues it at
    // the start.
    while (p < width - 120) {
        const double w = rng.Range(70, 180);
        const double tall = rng.Range(30, st.reach - 10);
        const double cx = p + w / 2;
        s.Wrapped([&](int shift) {
            for (int col = static_cast<int>(cx - w / 2); col <= static_cast<int>(cx + w / 2);
                 ++col) {
                // The test |u| < 1 keeps the base of pow positive. With tall = 100 the lobe is 100
                // deep at its centre and about 82 at u = 0.5; near its sides the plain flesh depth
                // takes over.
                const double u = (col + 0.5 - cx) / (w / 2);
                if (std::abs(u) < 1) {
                    s.Fill(flesh, col + shift,
                           std::max(depth(cx), tall * std::pow(1 - u * u, 0.7)));
                }
            }
        });
        p += w + rng.Range(60, 420);
    }
    // Cartilage rings: pale ridges at a fixed pitch.
    for (int k = 0; k * st.ringSpacing < width - st.ringSpacing / 2; ++k) {
        // The centre sits half a spacing into its cell, so the loop's limit keeps every centre
        // inside the strip. At width 12253 and spacing 612 there are 20 rings, from 306 to 11934,
        // and the gap over the wrap is 625.
        const double cx = k * st.ringSpacing + st.ringSpacing * 0.5;
        const double w = 60;
        // The variation comes from a hash of k and not from rng, so changing the number of rings
        // does not move the mucus that is placed afterwards.
        const double tall = st.ringDepth + 10 * Hash01(k, 0, st.seed + 7);
        s.Wrapped([&](int shift) {
            for (int col = static_cast<int>(cx - w / 2); col <= static_cast<int>(cx + w / 2);
                 ++col) {
                const double u = (col + 0.5 - cx) / (w / 2);
                if (std::abs(u) >= 1) {
                    continue;
                }
                // These powers give a flat top with steep ends: at u = 0.5 the ring still has
                // about 93% of its height. Values of |u| from 1 up were skipped above because the
                // base would no longer be positive.
                const double d = tall * std::pow(1 - std::pow(std::abs(u), 2.5), 0.4);
                for (int dd = -kPad; dd < d; ++dd) {
                    rings.Set(col + shift, s.Row(dd));
                }
            }
        });
    }
    // Mucus: drips hanging from the roof, pools lying on the floor.
    p = rng.Range(10, 80);
    while (p < width - 40) {
        const double cx = p;
        // The tests on `hanging` come first, so exactly one chance is drawn per stop on either
        // kind of strip.
        if (!hanging && rng.Unit() < st.dripChance) {
            // A pool lying on the floor.
            const double w = rng.Range(14, 30);
            const double r = rng.Range(4, 7);
            // The pool starts about 5 pixels inside the flesh so no gap shows under it, and its
            // middle rises r - 2 pixels above the flesh.
            const double top = depth(cx) - 2;
            s.Wrapped([&](int shift) {
                for (int col = static_cast<int>(cx - w); col <= cx + w; ++col) {
                    const double u = (col + 0.5 - cx) / w;
                    if (std::abs(u) < 1) {
                        for (int d = static_cast<int>(top - 3); d < top + r * std::sqrt(1 - u * u);
                             ++d) {
                            mucus.Set(col + shift, s.Row(d));
                        }
                    }
                }
            });
        } else if (hanging && rng.Unit() < st.dripChance) {
            const double len = rng.Range(30, st.reach - 8);
            const double r = rng.Range(4, 8);
            const double root = depth(cx) - 4;
            s.Wrapped([&](int shift) {
                for (int d = static_cast<int>(root); d < root + len; ++d) {
                    const double v = (d - root) / len;
                    // The strand narrows quickly and then evens out: for r = 8 the half width is
                    // 10 at the root, 4.6 halfway and 2.8 at the end, where a drop of full radius
                    // r is added.
                    const double half = r * (0.35 + 0.9 * (1 - v) * (1 - v));
                    for (int col = static_cast<int>(cx - half); col <= static_cast<int>(cx + half);
                         ++col) {
                        mucus.Set(col + shift, s.Row(d));
                    }
                }
                // The drop about to fall.
                for (int d = static_cast<int>(root + len - r); d <= root + len + r; ++d) {
                    for (int col = static_cast<int>(cx - r) - 1; col <= cx + r + 1; ++col) {
                        const double du = col + 0.5 - cx;
                        const double dv = d + 0.5 - (root + len);
                        if (du * du + dv * dv <= r * r) {
                            mucus.Set(col + shift, s.Row(d));
                        }
                    }
                }
            });
        }
        p += rng.Range(24, 110);
    }
    // Multiplying y by 3 squeezes the coarse grain vertically, so patches about 30 pixels long are
    // only about 10 high and read as streaks.
    const Texture fleshGrain = [&](int x, int y) {
        // Wet streaks along the passage and fine pores.
        return 0.16 * (Grain(x - kMargin, y * 3.0, width, 30, st.seed + 3) - 0.5) +
               0.12 * (Grain(x - kMargin, y, width, 3, st.seed + 4) - 0.5);
    };
    // The seam has to follow the rings, whose edge it marks on the flesh, and come before the
    // mucus, which would otherwise have the line drawn across it.
    s.Shade(flesh, st.flesh, 12, 0.2, fleshGrain);
    s.Shade(rings, st.cartilage, 9, 0.25);
    s.SeamBetween(rings, flesh, st.seam);
    s.Shade(mucus, st.mucus, 3.5, 0.3);
    return s.Finish(st.outline);
}

// Values go by position into FleshStyle. The ring depth follows reach, for example 82.5 for a
// reach of 150.
FleshStyle NearFlesh(int seed, int reach, double dripChance) {
    return FleshStyle{
        MakeRamp({Rgb(64, 10, 36), Rgb(132, 30, 64), Rgb(192, 70, 96), Rgb(236, 140, 150)}, 7),
        MakeRamp({Rgb(84, 104, 44), Rgb(150, 170, 90), Rgb(200, 214, 140), Rgb(236, 240, 200)}, 5),
        MakeRamp({Rgb(110, 76, 96), Rgb(176, 146, 160), Rgb(220, 200, 204), Rgb(240, 232, 230)}, 6),
        Rgb(36, 4, 24),
        Rgb(90, 30, 60),
        seed,
        18,
        16,
        reach,
        dripChance,
        612,
        reach * 0.55};
}

FleshStyle FarFlesh(int seed, int reach) {
    // Dim, as flesh further away in the dark is, so the germs crossing it stand out.
    return FleshStyle{MakeRamp({Rgb(34, 6, 24), Rgb(62, 16, 38), Rgb(92, 36, 58)}, 5),
                      MakeRamp({Rgb(44, 60, 26), Rgb(74, 92, 44)}, 3),
                      MakeRamp({Rgb(60, 44, 68), Rgb(92, 78, 100), Rgb(116, 104, 124)}, 4),
                      Rgb(30, 6, 22),
                      Rgb(60, 20, 44),
                      seed,
                      26,
                      16,
                      reach,
                      0.35,
                      460,
                      reach * 0.8};
}

// Far backdrop of the throat: a ribbed tunnel leading down into the dark.
Canvas ThroatFar() {
    const int w = 1280;
    const int h = 480;
    Canvas c(w, h, 0);
    const Ramp ramp =
        MakeRamp({Rgb(14, 2, 10), Rgb(46, 8, 30), Rgb(92, 22, 54), Rgb(150, 60, 90)}, 12);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double v = (y - 240.0) / 240.0;
            double t = 0.12 + 0.5 * v * v;
            // Rings bend away from the viewer: arcs whose middle lies further right.
            const double bend = 70 * (1 - v * v);
            // The pitch of 160 divides the width of 1280 into exactly eight rings, so the tunnel
            // repeats without a step. Changing either number needs the other to still divide
            // evenly.
            const double phase = (x - bend) / 160.0;
            // The sixth power narrows the cosine into thin bright bands: a quarter of the way to
            // the next ring it has dropped from 1 to about 0.016.
            const double ring = std::pow(0.5 + 0.5 * std::cos(phase * 2 * 3.14159), 6);
            t += 0.35 * ring * (0.3 + 0.7 * v * v);
            t += 0.08 * (Grain(x, y, w, 20, 61) - 0.5) + 0.05 * (Grain(x, y, w, 5, 62) - 0.5);
            c.Set(x, y, ramp.Pick(t, x, y));
        }
    }
    return c;
}

}  // namespace

void WriteLayers(const std::filesystem::path& image) {
    const std::filesystem::path one = image / "1";
    const std::filesystem::path two = image / "2";
    WriteBmp(MouthFar(), one / "원경.bmp");
    // Each jaw's reach is smaller than its strip's height, here 180 against 193, so tooth tips end
    // inside the picture with room for the outline.
    WriteBmp(Jaw(9909, 193, true, FarJaw(11, 180)), one / "중경top.bmp");
    WriteBmp(Tongue(9902, 145), one / "중경bottom.bmp");
    WriteBmp(Jaw(3480, 161, true, NearJaw(21, 152, 0.45)), one / "근경top.bmp");
    WriteBmp(Jaw(3480, 96, false, NearJaw(22, 90, 0.25)), one / "근경bottom.bmp");

    WriteBmp(ThroatFar(), two / "원경.bmp");
    WriteBmp(Throat(11500, 110, true, FarFlesh(31, 100)), two / "중경top.bmp");
    WriteBmp(Throat(11509, 93, false, FarFlesh(32, 86)), two / "중경bottom.bmp");
    // The two near strips share a width and, through NearFlesh, a ring spacing, so their rings
    // stand opposite each other. Keep both widths equal when changing one.
    WriteBmp(Throat(12253, 156, true, NearFlesh(41, 150, 0.55)), two / "근경top.bmp");
    WriteBmp(Throat(12253, 177, false, NearFlesh(42, 168, 0.2)), two / "근경bottom.bmp");
}

}  // namespace assetgen
