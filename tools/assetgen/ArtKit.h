#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Bmp.h"

namespace assetgen {

// A fixed-seed generator: the pack must come out the same on every run.
class Prng {
public:
    explicit Prng(std::uint64_t seed) : state_(seed) {}
    std::uint32_t Next();
    double Unit() { return (Next() >> 8) / 16777216.0; }  // 0 <= u < 1
    int Range(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hi - lo + 1));
    }

private:
    std::uint64_t state_;
};

double Hash01(int a, int b, int seed);
// Smooth value noise; the periodic one repeats every `cells` lattice cells along x.
double Noise1(double x, int cells, int seed);
double Noise2(double x, double y, int seed);
double Noise2Periodic(double x, double y, int cellsX, int seed);
// Ordered 4 x 4 dither threshold, 0 <= t < 1.
double Bayer(int x, int y);

// Dark to light; Pick dithers between neighbouring steps.
struct Ramp {
    std::vector<Colour> steps;
    Colour Pick(double t, int x, int y) const;
};
Ramp MakeRamp(std::initializer_list<Colour> anchors, int count);

// Which pixels belong to a shape, for shading and outlines.
struct Shape {
    Shape(int w, int h) : width(w), height(h), in(static_cast<std::size_t>(w) * h, 0) {}
    int width;
    int height;
    std::vector<std::uint8_t> in;
    bool At(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height &&
               in[static_cast<std::size_t>(y) * width + x] != 0;
    }
    void Set(int x, int y, bool v = true) {
        if (x >= 0 && y >= 0 && x < width && y < height) {
            in[static_cast<std::size_t>(y) * width + x] = v ? 1 : 0;
        }
    }
    void Ellipse(double cx, double cy, double rx, double ry, bool v = true);
    void Triangle(double x0, double y0, double x1, double y1, double x2, double y2, bool v = true);
    void Rect(int x, int y, int w, int h, bool v = true);
    void Capsule(double x0, double y0, double x1, double y1, double r, bool v = true);
};

struct Light {
    double x = -0.55;  // towards the upper left
    double y = -0.65;
    double z = 0.52;
};

// Pillow shading: the shape rises over `radius` pixels from its edge; lit by `light`, it picks
// from the ramp. Pixels outside the shape are left alone.
// texture, when given, is added to the light level at each canvas pixel.
using Texture = std::function<double(int x, int y)>;
void ShadeShape(Canvas& canvas, const Shape& shape, int ox, int oy, const Ramp& ramp, double radius,
                Light light = {}, double ambient = 0.18, const Texture& texture = nullptr);
// Pixels of back that touch front (and are not in it) take the colour: a seam between parts.
void Seam(Canvas& canvas, const Shape& front, const Shape& back, int ox, int oy, Colour c);
// Sphere shading of an ellipse.
void ShadeEllipse(Canvas& canvas, double cx, double cy, double rx, double ry, const Ramp& ramp,
                  Light light = {});
// Every background pixel next to a drawn one (4-neighbours) becomes the outline colour.
void Outline(Canvas& canvas, Colour key, Colour outline);
void Line(Canvas& canvas, int x0, int y0, int x1, int y1, Colour c);
void Disc(Canvas& canvas, double cx, double cy, double r, Colour c);
// Soft round glow: adds light towards `c` fading with distance.
void Glow(Canvas& canvas, double cx, double cy, double r, Colour c, double strength, Colour key);

}  // namespace assetgen
