// Enemy and boss paths, stage maps, item placements and the demo track.
//
// All of these are small text files of decimal integers. Positions are game coordinates:
// x from the left screen edge (an object's centre), y upwards from the bottom edge (an
// object's bottom edge).
#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Pack.h"

namespace assetgen {
namespace {

struct Point {
    int x;
    int y;
};

struct Spawn {
    int frame;
    int pattern;
    int kind;
    int speed;
};

struct ItemPlace {
    int frame;
    int y;
};

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string Line(std::initializer_list<int> values) {
    std::string line;
    for (int v : values) {
        if (!line.empty()) {
            line += ' ';
        }
        line += std::to_string(v);
    }
    return line + "\n";
}

void WritePath(const std::filesystem::path& path, const std::vector<Point>& points) {
    std::string text = Line({static_cast<int>(points.size())});
    for (const Point& p : points) {
        text += Line({p.x, p.y});
    }
    WriteText(path, text);
}

// --- enemy paths: in from beyond the right edge, out beyond the left, top or bottom ---

// A level sweep with a gentle sag, so a row of enemies reads as a line.
std::vector<Point> SweepPath() {
    return {{700, 270}, {560, 262}, {420, 250}, {280, 246}, {140, 254}, {0, 266}, {-80, 270}};
}

// A sine-like wave across the screen. The slope stays below 1 so every leg is x-major.
std::vector<Point> WavePath() {
    std::vector<Point> points;
    for (int x = 700; x >= -60; x -= 40) {
        const double phase = 2.0 * 3.14159265358979 * (700 - x) / 480.0;
        points.push_back({x, 210 + static_cast<int>(std::lround(70.0 * std::sin(phase)))});
    }
    points.push_back({-100, points.back().y});
    return points;
}

// High entry, then a steepening dive out through the bottom edge.
std::vector<Point> DivePath() {
    return {{700, 360}, {580, 360}, {480, 348}, {400, 318}, {340, 270},
            {300, 210}, {276, 150}, {262, 90},  {256, 40},  {254, -120}};
}

// Low entry, one loop-the-loop in the middle of the screen, then a climb out of the top.
// The loop is an octagon of long legs: the line stepping carries its error term and its
// arrival slack from leg to leg, and a ring of short legs makes an enemy miss a waypoint
// and fly off for ever.
std::vector<Point> LoopPath() {
    return {{700, 130}, {560, 130}, {360, 130}, {280, 130}, {220, 190}, {220, 270},
            {280, 330}, {360, 330}, {420, 270}, {420, 190}, {360, 140}, {220, 150},
            {120, 210}, {50, 330},  {20, 400},  {-30, 560}};
}

// --- boss paths: Boss1 is the only one on which the boss attacks and can be hurt ---
// The boss steers by each leg's slope from wherever it stands and counts as arrived within
// 4 x speed of a waypoint, so an offset across a leg is never corrected: a leg that starts too
// far off its line misses its waypoint and the boss flies away for good. The paths therefore use
// level and upright legs only, begin with a level leg (the flight to a path's first waypoint
// starts from the boss itself), and turn from level to upright only when moving right, since an
// upright leg drifts right by a pixel or so while its carried line error runs out.

// In from the right, then a slow patrol right of x 300 in the attack band, ending at the start.
std::vector<Point> BossPatrolPath() {
    return {{760, 180}, {420, 180}, {560, 180}, {560, 290}, {420, 290}, {560, 290},
            {560, 90},  {420, 90},  {540, 90},  {540, 250}, {420, 250}, {480, 250},
            {480, 180}, {420, 180}, {560, 180}, {560, 120}, {420, 120}, {600, 120},
            {600, 180}};
}

// Faster sweeps that start and end where the patrol ends.
std::vector<Point> BossSweepLow() {
    return {{600, 180}, {200, 180}, {320, 180}, {320, 60}, {600, 60}, {600, 180}};
}

std::vector<Point> BossSweepHigh() {
    return {{600, 180}, {200, 180}, {320, 180}, {320, 290}, {600, 290}, {600, 180}};
}

std::vector<Point> BossCharge() { return {{600, 180}, {120, 180}, {600, 180}}; }

std::vector<Point> BossZigzag() {
    return {{600, 180}, {160, 180}, {260, 180}, {260, 290},
            {420, 290}, {420, 80},  {600, 80},  {600, 180}};
}

// --- stage maps ---

// One wave: count enemies of one kind on one path, spaced gap frames apart.
void AddWave(std::vector<Spawn>& map, int start, int count, int gap, int pattern, int kind,
             int speed) {
    for (int i = 0; i < count; ++i) {
        map.push_back({start + i * gap, pattern, kind, speed});
    }
}

// Waves every `period` frames from `first` while the last spawn of a wave stays at or before
// `last`. Later waves are longer, faster and use the tougher kinds.
void AddWaves(std::vector<Spawn>& map, int first, int last, int period, int level) {
    static const int kKinds[] = {0, 0, 1, 0, 2, 1, 0, 2, 1, 2, 0, 1};
    static const int kPatterns[] = {0, 1, 2, 3, 1, 0, 3, 2, 0, 2, 1, 3};
    int wave = 0;
    for (int start = first;; start += period, ++wave) {
        const int progress = (start - first) * 100 / (last - first);
        const int count = 3 + (progress * 3 + (wave % 2) * 50) / 100 + (level > 0 ? 1 : 0);
        const int gap = 20 + (wave * 7) % 11;
        const int waveCount = count > 6 ? 6 : count;
        if (start + (waveCount - 1) * gap > last) {
            break;
        }
        const int speedUp = progress / 34 + level;
        const int speed = 3 + (speedUp > 3 ? 3 : speedUp);
        const int kind = kKinds[wave % 12];
        const int pattern = kPatterns[(wave + level) % 12];
        AddWave(map, start, waveCount, gap, pattern, kind, speed);
    }
}

void WriteMap(const std::filesystem::path& path, const std::vector<Spawn>& map) {
    std::string text = Line({static_cast<int>(map.size())});
    for (const Spawn& s : map) {
        text += Line({s.frame, s.pattern, s.kind, s.speed});
    }
    WriteText(path, text);
}

void WriteItems(const std::filesystem::path& path, const std::vector<ItemPlace>& items) {
    std::string text = Line({static_cast<int>(items.size())});
    for (const ItemPlace& item : items) {
        text += Line({item.frame, item.y});
    }
    WriteText(path, text);
}

// --- demo track ---

// Scripted attract-mode flying: climb into the corridor, advance, then weave up and down
// while drifting back and forth, tapping fire in bursts. A tap every 14 frames is the
// fastest that lets each fire animation finish and launch its shot.
std::string DemoTrack() {
    constexpr int kRecords = 3000;
    int x = 100;
    int y = 100;
    int vertical = 1;    // weave direction: 1 up, 2 down
    int horizontal = 2;  // drift direction: 1 left, 2 right
    int xLow = 80;
    int xHigh = 300;
    std::string text;
    for (int f = 0; f < kRecords; ++f) {
        int h = 0;
        int v = 0;
        if (f < 40) {
            v = 1;  // out of the bottom terrain first
        } else {
            // The weave turns at 124 and 296 and pauses every so often to look less mechanical.
            if (vertical == 1 && y >= 296) {
                vertical = 2;
            } else if (vertical == 2 && y <= 124) {
                vertical = 1;
            }
            v = (f / 50) % 4 == 3 ? 0 : vertical;
            if (horizontal == 2 && x >= xHigh) {
                horizontal = 1;
            } else if (horizontal == 1 && x <= xLow) {
                horizontal = 2;
                // Each pass pushes a little further forward, then settles back.
                xHigh = xHigh >= 420 ? 260 : xHigh + 40;
            }
            h = (f % 3 == 0) ? horizontal : 0;
        }
        const bool burst = (f / 140) % 3 != 2;  // two bursts on, one pause
        const int fire = (burst && f % 14 == 0) ? 1 : 0;
        if (h == 1) {
            x -= 4;
        } else if (h == 2) {
            x += 4;
        }
        if (v == 1) {
            y += 4;
        } else if (v == 2) {
            y -= 4;
        }
        x = x > 600 ? 600 : (x < 50 ? 50 : x);
        y = y < 0 ? 0 : (y > 400 ? 400 : y);
        text += Line({f, h, v, fire});
    }
    return text;
}

}  // namespace

void WriteScripts(const std::filesystem::path& root) {
    const std::filesystem::path image = root / "Image";
    WritePath(image / "Patten1.ptn", SweepPath());
    WritePath(image / "Patten2.ptn", WavePath());
    WritePath(image / "Patten3.ptn", DivePath());
    WritePath(image / "Patten4.ptn", LoopPath());
    WritePath(image / "Boss1.ptn", BossPatrolPath());
    WritePath(image / "Boss2.ptn", BossSweepLow());
    WritePath(image / "Boss3.ptn", BossSweepHigh());
    WritePath(image / "Boss4.ptn", BossCharge());
    WritePath(image / "Boss5.ptn", BossZigzag());

    std::vector<Spawn> stage1;
    AddWaves(stage1, 100, 4800, 230, 0);
    WriteMap(image / "Stage1.map", stage1);

    std::vector<Spawn> stage2;
    AddWaves(stage2, 100, 4800, 210, 1);
    AddWaves(stage2, 5100, 8800, 200, 2);
    WriteMap(image / "Stage2.map", stage2);

    WriteItems(image / "Stage1.itm", {{700, 220}, {1900, 140}, {3100, 300}, {4300, 200}});
    WriteItems(image / "Stage2.itm",
               {{600, 180}, {2000, 320}, {3600, 120}, {5600, 240}, {7400, 300}});

    WriteText(image / "Demo.dmo", DemoTrack());
}

}  // namespace assetgen
