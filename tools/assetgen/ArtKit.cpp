/*
 * Provides the drawing tools and repeatable noise from which pictures are built. A Shape is a
 * yes/no mask filled by geometric calls; ShadeShape turns it into lit pixels, and Seam and Outline
 * add dividing lines afterwards. Brightness passes through Ramp::Pick, which dithers between a few
 * fixed colours instead of creating new ones. The round and slanted forms test pixel centres, at x
 * + 0.5, while Line works on whole pixel positions. Noise depends only on its arguments, whereas a
 * Prng moves on with each call, so the order of its calls matters.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

std::uint32_t Prng::Next() {
    // splitmix64
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // Bits 16 to 47 of the mixed value are returned.
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

// Keeps no state, so a lattice point has the same value whatever the drawing order. Negative
// arguments are fine, as the conversion to unsigned wraps.
double Hash01(int a, int b, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(a) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(b) * 0xD8163841u ^
                      static_cast<std::uint32_t>(seed) * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // 24 bits divided by 2^24 give a value from 0 up to, but not including, 1.
    return (h & 0xFFFFFF) / 16777216.0;
}

namespace {

// The slope is zero at 0 and 1, so neighbouring noise cells join without a crease.
double Smooth(double t) {
    return t * t * (3 - 2 * t);
}
int Wrap(int i, int n) {
    // The remainder of a negative number is negative in C++, hence the second step: Wrap(-1, 8)
    // goes from -1 to 7. n must be positive.
    return ((i % n) + n) % n;
}

}  // namespace

// Blends the values of the two lattice points around x and repeats after cells units: with 8
// cells, x = 7.5 lies between points 7 and 0, so the ends of a strip meet.
double Noise1(double x, int cells, int seed) {
    const int i = static_cast<int>(std::floor(x));
    const double f = Smooth(x - i);
    const double a = Hash01(Wrap(i, cells), 0, seed);
    const double b = Hash01(Wrap(i + 1, cells), 0, seed);
    return a + (b - a) * f;
}

// Only x wraps; y runs on without repeating, so a picture tiles sideways but not vertically.
double Noise2Periodic(double x, double y, int cellsX, int seed) {
    const int i = static_cast<int>(std::floor(x));
    const int j = static_cast<int>(std::floor(y));
    const double fx = Smooth(x - i);
    const double fy = Smooth(y - j);
    const int i0 = Wrap(i, cellsX);
    const int i1 = Wrap(i + 1, cellsX);
    const double a = Hash01(i0, j, seed);
    const double b = Hash01(i1, j, seed);
    const double c = Hash01(i0, j + 1, seed);
    const double d = Hash01(i1, j + 1, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double Noise2(double x, double y, int seed) {
    return Noise2Periodic(x, y, 1 << 20, seed);
}

double Bayer(int x, int y) {
    static constexpr int kMatrix[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // Thresholds run from 1/32 to 31/32, never 0 or 1, and the mask with 3 repeats the 4 by 4
    // pattern for negative positions too.
    return (kMatrix[y & 3][x & 3] + 0.5) / 16.0;
}

// The fraction between two steps becomes the share of pixels that take the upper one. With six
// steps, t = 0.5 gives pos 2.5, so 8 of every 16 pixels get step 3 and the rest step 2. A whole
// pos gives a flat colour. The ramp needs at least one step.
Colour Ramp::Pick(double t, int x, int y) const {
    const int n = static_cast<int>(steps.size());
    const double pos = std::clamp(t, 0.0, 1.0) * (n - 1);
    int i = static_cast<int>(std::floor(pos));
    if (pos - i > Bayer(x, y)) {
        ++i;
    }
    return steps[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
}

// Spreads count colours evenly over the anchors, both ends included: four anchors and six steps
// give positions 0, 0.6, 1.2, 1.8, 2.4 and 3. At least two anchors are needed, and a count of 1
// yields the first.
Ramp MakeRamp(std::initializer_list<Colour> anchors, int count) {
    std::vector<Colour> a(anchors);
    Ramp ramp;
    for (int k = 0; k < count; ++k) {
        const double pos = count == 1 ? 0 : static_cast<double>(k) * (a.size() - 1) / (count - 1);
        // The last position, 3 in that example, would pair with an anchor past the end, so it is
        // taken as the pair 2 and 3 with weight 1.
        const std::size_t i = std::min(static_cast<std::size_t>(pos), a.size() - 2);
        ramp.steps.push_back(Mix(a[i], a[i + 1], pos - static_cast<double>(i)));
    }
    return ramp;
}

// Only pixels inside are written, so passing false cuts a hole in a mask. The radii must not be
// zero. The extra pixel on each side of the box makes up for the casts rounding towards zero.
void Shape::Ellipse(double cx, double cy, double rx, double ry, bool v) {
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double u = (x + 0.5 - cx) / rx;
            const double w = (y + 0.5 - cy) / ry;
            if (u * u + w * w <= 1.0) {
                Set(x, y, v);
            }
        }
    }
}

void Shape::Triangle(double x0, double y0, double x1, double y1, double x2, double y2, bool v) {
    const int minX = static_cast<int>(std::floor(std::min({x0, x1, x2})));
    const int maxX = static_cast<int>(std::ceil(std::max({x0, x1, x2})));
    const int minY = static_cast<int>(std::floor(std::min({y0, y1, y2})));
    const int maxY = static_cast<int>(std::ceil(std::max({y0, y1, y2})));
    auto edge = [](double ax, double ay, double bx, double by, double px, double py) {
        // The sign tells on which side of the line from a to b the point p lies.
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double e0 = edge(x0, y0, x1, y1, px, py);
            const double e1 = edge(x1, y1, x2, y2, px, py);
            const double e2 = edge(x2, y2, x0, y0, px, py);
            // Accepting all signs positive or all negative lets the corners come in either turning
            // order. Zero counts as inside, so triangles sharing an edge leave no gap.
            if ((e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0)) {
                Set(x, y, v);
            }
        }
    }
}

void Shape::Rect(int x, int y, int w, int h, bool v) {
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            Set(i, j, v);
        }
    }
}

void Shape::Capsule(double x0, double y0, double x1, double y1, double r, bool v) {
    const int minX = static_cast<int>(std::min(x0, x1) - r) - 1;
    const int maxX = static_cast<int>(std::max(x0, x1) + r) + 1;
    const int minY = static_cast<int>(std::min(y0, y1) - r) - 1;
    const int maxY = static_cast<int>(std::max(y0, y1) + r) + 1;
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    // The lower limit avoids a division by zero when both ends coincide; the capsule is then a
    // disc of radius r.
    const double len2 = std::max(dx * dx + dy * dy, 1e-9);
    for (int y = minY; y <= maxY; ++y) {
        for (int x = minX; x <= maxX; ++x) {
            const double px = x + 0.5 - x0;
            const double py = y + 0.5 - y0;
            // Clamping the projection to the segment makes distances beyond an end count from the
            // end point, which rounds it off.
            const double t = std::clamp((px * dx + py * dy) / len2, 0.0, 1.0);
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= r * r) {
                Set(x, y, v);
            }
        }
    }
}

// Measures how far each pixel is from the edge, reads that as the height of a rounded rim, and
// lights the slope of this surface. radius is the width of the rim; anything deeper is flat.
void ShadeShape(Canvas& canvas, const Shape& shape, int ox, int oy, const Ramp& ramp, double radius,
                Light light, double ambient, const Texture& texture) {
    const int w = shape.width;
    const int h = shape.height;
    const double big = 1e9;
    std::vector<double> d(static_cast<std::size_t>(w) * h);
    auto at = [&](int x, int y) -> double& { return d[static_cast<std::size_t>(y) * w + x]; };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            at(x, y) = shape.At(x, y) ? big : 0;
        }
    }
    // Chamfer distance to the nearest outside pixel; the picture border counts as outside.
    auto relax = [&](int x, int y, int nx, int ny, double cost) {
        const double other = (nx < 0 || ny < 0 || nx >= w || ny >= h) ? 0 : at(nx, ny);
        at(x, y) = std::min(at(x, y), other + cost);
    };
    // The first pass carries distances from the left and above, the second from the right and
    // below, and both are needed. Across a long strip five pixels wide the result is 1, 2, 3, 2,
    // 1.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (at(x, y) > 0) {
                relax(x, y, x - 1, y, 1);
                relax(x, y, x, y - 1, 1);
                relax(x, y, x - 1, y - 1, 1.414);
                relax(x, y, x + 1, y - 1, 1.414);
            }
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            if (at(x, y) > 0) {
                relax(x, y, x + 1, y, 1);
                relax(x, y, x, y + 1, 1);
                relax(x, y, x + 1, y + 1, 1.414);
                relax(x, y, x - 1, y + 1, 1.414);
            }
        }
    }
    auto height = [&](int x, int y) {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        // The rim follows a quarter circle: with radius 5, distance 1 gives height 0.6, distance 2
        // gives 0.8, and 5 or more gives 1.
        const double s = std::min(at(x, y) / radius, 1.0);
        return std::sqrt(std::max(0.0, 1 - (1 - s) * (1 - s)));
    };
    const double ll = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!shape.At(x, y)) {
                continue;
            }
            const double gx = (height(x + 1, y) - height(x - 1, y)) * 0.5 * radius;
            const double gy = (height(x, y + 1) - height(x, y - 1)) * 0.5 * radius;
            const double nl = std::sqrt(gx * gx + gy * gy + 1);
            // The surface normal is (-gx, -gy, 1); dividing by nl and ll leaves the cosine of its
            // angle to the light. On flat parts this is light.z / ll.
            const double dot = (-gx * light.x - gy * light.y + light.z) / (nl * ll);
            double t = ambient + (1 - ambient) * std::max(0.0, dot);
            if (texture) {
                // Texture and dither use canvas positions, so their patterns run on across shapes
                // placed at different offsets. Pick clamps a sum outside 0 to 1.
                t += texture(ox + x, oy + y);
            }
            canvas.Set(ox + x, oy + y, ramp.Pick(t, ox + x, oy + y));
        }
    }
}

// Recolours the pixels of back that touch front, so front keeps its full size. Both masks must
// share the origin (ox, oy).
void Seam(Canvas& canvas, const Shape& front, const Shape& back, int ox, int oy, Colour c) {
    for (int y = 0; y < back.height; ++y) {
        for (int x = 0; x < back.width; ++x) {
            if (!back.At(x, y) || front.At(x, y)) {
                continue;
            }
            if (front.At(x - 1, y) || front.At(x + 1, y) || front.At(x, y - 1) ||
                front.At(x, y + 1)) {
                canvas.Set(ox + x, oy + y, c);
            }
        }
    }
}

void ShadeEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, const Ramp& ramp,
                  Light light) {
    const double ll = std::sqrt(light.x * light.x + light.y * light.y + light.z * light.z);
    for (int y = static_cast<int>(cy - ry) - 1; y <= static_cast<int>(cy + ry) + 1; ++y) {
        for (int x = static_cast<int>(cx - rx) - 1; x <= static_cast<int>(cx + rx) + 1; ++x) {
            const double u = (x + 0.5 - cx) / rx;
            const double v = (y + 0.5 - cy) / ry;
            const double q = u * u + v * v;
            if (q > 1.0) {
                continue;
            }
            const double z = std::sqrt(1 - q);
            // (u, v, z) already has length 1 on the unit sphere, so only the light's length is
            // divided out.
            const double dot = (u * light.x + v * light.y + z * light.z) / ll;
            canvas.Set(x, y, ramp.Pick(0.12 + 0.88 * std::max(0.0, dot), x, y));
        }
    }
}

void Outline(Canvas& canvas, Colour key, Colour outline) {
    // Neighbours are read from a copy. Reading the canvas itself would count fresh outline pixels
    // as picture and spread the ink across the background.
    const Canvas before = canvas;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (before.At(x, y) != key) {
                continue;
            }
            const int nx[4] = {x - 1, x + 1, x, x};
            const int ny[4] = {y, y, y - 1, y + 1};
            for (int k = 0; k < 4; ++k) {
                // Diagonal neighbours do not count, and a picture touching the canvas border gets
                // no line there.
                if (before.Inside(nx[k], ny[k]) && before.At(nx[k], ny[k]) != key) {
                    canvas.Set(x, y, outline);
                    break;
                }
            }
        }
    }
}

void Line(Canvas& canvas, int x0, int y0, int x1, int y1, Colour c) {
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (true) {
        canvas.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) {
            break;
        }
        // Both tests use the same e2, so one round may step in x and y together. From (0, 0) to
        // (3, 1) the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Disc(Canvas& canvas, double cx, double cy, double r, Colour c) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            const double u = x + 0.5 - cx;
            const double v = y + 0.5 - cy;
            if (u * u + v * v <= r * r) {
                canvas.Set(x, y, c);
            }
        }
    }
}

void Glow(Canvas& canvas, double cx, double cy, double r, Colour c, double strength, Colour key) {
    for (int y = static_cast<int>(cy - r) - 1; y <= static_cast<int>(cy + r) + 1; ++y) {
        for (int x = static_cast<int>(cx - r) - 1; x <= static_cast<int>(cx + r) + 1; ++x) {
            if (!canvas.Inside(x, y)) {
                continue;
            }
            const double dist = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
            if (dist >= 1) {
                continue;
            }
            const double t = strength * (1 - dist) * (1 - dist);
            // Quantised so that a glow adds only a few colours.
            const double q = std::floor((t + Bayer(x, y) * 0.25) * 4) / 4;
            if (q <= 0) {
                continue;
            }
            const Colour base = canvas.At(x, y) == key ? Rgb(0, 0, 0) : canvas.At(x, y);
            // On a black key the glow fades into the background from black. On another key,
            // background pixels are left alone, so it only lights what is already drawn.
            if (canvas.At(x, y) == key && key != kBlackKey) {
                continue;
            }
            canvas.Set(x, y, Mix(base, c, std::min(q, 1.0)));
        }
    }
}

}  // namespace assetgen
