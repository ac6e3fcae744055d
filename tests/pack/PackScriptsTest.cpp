// Checks the generated paths, stage maps, item files and demo track of the asset pack.
// The flights are replayed with the game's own line stepping, so a path that would make an
// enemy or the boss miss a waypoint and fly off for ever shows up here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Point {
    int x;
    int y;
};

fs::path PackImage() {
    return fs::path(ORBELUNE_PACK_DIR) / "Image";
}

// One file stands for the whole pack: if Patten1.ptn exists but another file is missing, the tests
// run and fail instead of being skipped.
bool PackPresent() {
    return fs::exists(PackImage() / "Patten1.ptn");
}

// Reading stops at the end of the file or at the first token that is not an integer. A file that
// cannot be opened gives an empty list, just like an empty one.
std::vector<int> ReadInts(const fs::path& path) {
    std::ifstream in(path);
    std::vector<int> values;
    int v = 0;
    while (in >> v) {
        values.push_back(v);
    }
    return values;
}

// A count followed by count records of `fields` integers, nothing else.
std::vector<std::vector<int>> ReadRecords(const fs::path& path, int fields) {
    const std::vector<int> ints = ReadInts(path);
    // The checks here are EXPECTs because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns one. The early return below does that job.
    EXPECT_FALSE(ints.empty()) << path;
    if (ints.empty()) {
        return {};
    }
    // With two fields, a leading count of 5 calls for 1 + 5 * 2 = 11 integers.
    EXPECT_EQ(ints.size(), 1 + static_cast<size_t>(ints[0]) * fields) << path;
    std::vector<std::vector<int>> records;
    // Records are cut from the integers really present, not from the leading count, so a wrong
    // count is reported above without reading past the end. An incomplete last record is dropped.
    for (size_t i = 1; i + fields <= ints.size(); i += fields) {
        records.emplace_back(ints.begin() + i, ints.begin() + i + fields);
    }
    return records;
}

std::vector<Point> ReadPath(const std::string& name) {
    std::vector<Point> points;
    for (const auto& r : ReadRecords(PackImage() / name, 2)) {
        points.push_back({r[0], r[1]});
    }
    return points;
}

// The two vectors grow together, one entry per frame, so the same index serves both. If finished
// is false, the flight ran out of frames or had too short a path.
struct Flight {
    std::vector<Point> trail;  // position after each frame
    std::vector<int> leg;      // index of the segment's end waypoint in each frame
    bool finished = false;
};

// An enemy on its path: starts on the first waypoint, speed - 1 steps along the major
// axis, arrives within speed + 1 on both axes, and the error term carries across legs.
Flight FlyEnemy(const std::vector<Point>& path, int speed) {
    Flight f;
    if (path.size() < 2) {
        return f;
    }
    int x = path[0].x;
    int y = path[0].y;
    // What an x-major leg leaves here can push the next leg sideways: with 300 left over, a
    // vertical leg 100 long takes three extra x steps (300, 200, 100) before the term is down to
    // 0.
    int err = 0;
    size_t to = 1;
    // The frame limit is what ends a flight that has missed a waypoint, since the stepping itself
    // would go on in the same direction without end.
    for (int frame = 0; frame < 5000; ++frame) {
        const Point a = path[to - 1];
        const Point b = path[to];
        const int ay = std::abs(b.y - a.y);
        const int sy = b.y < a.y ? -1 : 1;
        const int bx = std::abs(b.x - a.x);
        const int sx = b.x < a.x ? -1 : 1;
        for (int i = 0; i < speed - 1; ++i) {
            // For a leg 100 across and 50 up, the error runs 50, 100, 150; only the third step
            // exceeds 100, so y moves once and 50 remains. Legs with equal axes take the other
            // branch.
            if (bx > ay) {
                x += sx;
                err += ay;
                if (err > bx) {
                    err -= bx;
                    y += sy;
                }
            } else {
                y += sy;
                err += bx;
                // This branch compares with 0, not with the axis length, so the sideways step
                // comes early: with 50 across and 100 down from a zero error, the first step
                // already moves x and leaves -50, and then every second step does.
                if (err > 0) {
                    err -= ay;
                    x += sx;
                }
            }
        }
        f.trail.push_back({x, y});
        f.leg.push_back(static_cast<int>(to));
        // Arrival is tested once per frame, after all its steps, and the frame has already been
        // logged under the leg it ends. The position is not snapped to the waypoint: the next leg
        // takes its slope from the waypoints but moves on from wherever the enemy is.
        if (std::abs(x - b.x) < speed + 1 && std::abs(y - b.y) < speed + 1) {
            if (++to == path.size()) {
                f.finished = true;
                return f;
            }
        }
    }
    return f;
}

// The boss on one path, starting at `start` and first flying to the path's first
// waypoint (as after a path change), n - 1 steps a frame, arrival within 4 n.
Flight FlyBoss(const std::vector<Point>& path, Point start, int n) {
    Flight f;
    int x = start.x;
    int y = start.y;
    int err = 0;
    Point from = start;
    // Leg 0 is the approach from the start to the first waypoint, so the indices in leg begin at 0
    // here and at 1 in FlyEnemy.
    size_t to = 0;
    for (int frame = 0; frame < 5000 && !path.empty(); ++frame) {
        const Point b = path[to];
        const int dx = b.x - from.x;
        const int dy = b.y - from.y;
        const int sx = dx < 0 ? -1 : 1;
        const int sy = dy < 0 ? -1 : 1;
        const int ax = std::abs(dx);
        const int ay = std::abs(dy);
        for (int i = 0; i < n - 1; ++i) {
            if (ax > ay) {
                x += sx;
                err += ay;
                if (err > ax) {
                    err -= ax;
                    y += sy;
                }
            } else {
                y += sy;
                err += ax;
                if (err > 0) {
                    err -= ay;
                    x += sx;
                }
            }
        }
        f.trail.push_back({x, y});
        f.leg.push_back(static_cast<int>(to));
        if (std::abs(x - b.x) < 4 * n && std::abs(y - b.y) < 4 * n) {
            from = b;
            if (++to == path.size()) {
                f.finished = true;
                return f;
            }
        }
    }
    return f;
}

// The right side does not count: a point at x = 700 and y = 200 is not off screen here, so a path
// cannot pass by ending where it came in.
bool OffScreen(Point p) {
    return p.x < -40 || p.y > 480 || p.y < -60;
}

class PackScripts : public ::testing::Test {
protected:
    void SetUp() override {
        if (!PackPresent()) {
            GTEST_SKIP() << "no asset pack at " << ORBELUNE_PACK_DIR;
        }
    }
};

TEST_F(PackScripts, EnemyPathsComeInFromTheRightAndLeaveTheScreen) {
    for (const char* name : {"Patten1.ptn", "Patten2.ptn", "Patten3.ptn", "Patten4.ptn"}) {
        SCOPED_TRACE(name);
        const std::vector<Point> path = ReadPath(name);
        ASSERT_GE(path.size(), 4u);
        EXPECT_GT(path.front().x, 660);
        EXPECT_TRUE(OffScreen(path.back()));
        // These are the speeds the stage map test allows in the fourth field of a record; widening
        // one range means widening the other.
        for (int speed = 3; speed <= 6; ++speed) {
            SCOPED_TRACE(speed);
            const Flight f = FlyEnemy(path, speed);
            ASSERT_TRUE(f.finished) << "misses a waypoint and never reaches the end";
            const int lastLeg = static_cast<int>(path.size()) - 1;
            for (size_t i = 0; i < f.trail.size(); ++i) {
                const Point p = f.trail[i];
                if (f.leg[i] == lastLeg || p.x > 660 || p.x < 0) {
                    continue;  // still coming in, or on its way out
                }
                ASSERT_TRUE(p.y >= 20 && p.y <= 420) << "at (" << p.x << ", " << p.y << ")";
            }
        }
    }
}

TEST_F(PackScripts, BossPatrolStaysInReachOnTheRightAndReturnsNearItsStart) {
    const std::vector<Point> path = ReadPath("Boss1.ptn");
    ASSERT_GE(path.size(), 4u);
    EXPECT_GT(path.front().x, 640);  // comes in from the right
    // Starting on the first waypoint makes leg 0 zero pixels long. The stepping then takes the y
    // branch, moves 7 pixels down and arrives in the first frame, well within 4 * 8 = 32.
    const Flight f = FlyBoss(path, path.front(), 8);
    ASSERT_TRUE(f.finished);
    ASSERT_GT(f.trail.size(), 200u) << "a patrol long enough to line up on";
    size_t inReach = 0;
    for (const Point p : f.trail) {
        // The top of a 180-pixel boss must stay on the screen.
        ASSERT_TRUE(p.y >= 40 && p.y <= 290) << "at (" << p.x << ", " << p.y << ")";
        inReach += (p.x > 300 && p.x < 640 && p.y >= 60 && p.y <= 380) ? 1 : 0;
    }
    // Integer division makes this at least 81 percent: of 250 frames, 202 in reach give 80 and
    // fail, 203 give 81 and pass.
    EXPECT_GT(inReach * 100 / f.trail.size(), 80u);
    // Going round again (or after a sweep) is a short hop back to the entry point.
    const Point end = f.trail.back();
    EXPECT_LT(std::abs(end.x - path.front().x) + std::abs(end.y - path.front().y), 260);
}

TEST_F(PackScripts, BossSweepsAreFastRoundTripsFromThePatrol) {
    const std::vector<Point> patrol = ReadPath("Boss1.ptn");
    ASSERT_FALSE(patrol.empty());
    // The sweeps start from the patrol's last waypoint, not from the exact spot where a flown
    // patrol stops, which can be up to 31 pixels away on each axis at n = 8.
    const Point patrolEnd = patrol.back();
    for (const char* name : {"Boss2.ptn", "Boss3.ptn", "Boss4.ptn", "Boss5.ptn"}) {
        SCOPED_TRACE(name);
        const std::vector<Point> path = ReadPath(name);
        ASSERT_GE(path.size(), 3u);
        const Flight f = FlyBoss(path, patrolEnd, 16);
        ASSERT_TRUE(f.finished);
        EXPECT_LT(f.trail.size(), 200u);
        int minX = 10000;
        for (const Point p : f.trail) {
            minX = std::min(minX, p.x);
            ASSERT_TRUE(p.y >= 20 && p.y <= 300) << "at (" << p.x << ", " << p.y << ")";
        }
        EXPECT_LT(minX, 300) << "a sweep crosses the screen";
        EXPECT_GT(f.trail.back().x, 450) << "and comes back to the right";
    }
}

// Both ends of a window are included. Spawn frame 4900 lies in the gap between the windows of
// Stage2.map and is refused.
struct MapCase {
    const char* file;
    std::vector<std::pair<int, int>> windows;
};

TEST_F(PackScripts, StageMapsSpawnWavesInsideTheirWindows) {
    const std::vector<MapCase> cases = {
        {"Stage1.map", {{100, 4800}}},
        {"Stage2.map", {{100, 4800}, {5100, 8800}}},
    };
    for (const MapCase& c : cases) {
        SCOPED_TRACE(c.file);
        const auto records = ReadRecords(PackImage() / c.file, 4);
        ASSERT_GE(records.size(), 40u);
        std::vector<bool> windowUsed(c.windows.size(), false);
        std::vector<bool> kindUsed(3, false);
        for (const auto& r : records) {
            bool inside = false;
            for (size_t w = 0; w < c.windows.size(); ++w) {
                if (r[0] >= c.windows[w].first && r[0] <= c.windows[w].second) {
                    inside = true;
                    windowUsed[w] = true;
                }
            }
            EXPECT_TRUE(inside) << "spawn frame " << r[0];
            EXPECT_GE(r[1], 0);
            EXPECT_LE(r[1], 3);
            // These two must be ASSERTs, because the value is used as an index into the three
            // entries of kindUsed.
            ASSERT_GE(r[2], 0);
            ASSERT_LE(r[2], 2);
            kindUsed[r[2]] = true;
            EXPECT_GE(r[3], 3);
            EXPECT_LE(r[3], 6);
        }
        for (size_t w = 0; w < windowUsed.size(); ++w) {
            EXPECT_TRUE(windowUsed[w]) << "window " << w;
        }
        EXPECT_EQ(kindUsed, std::vector<bool>(3, true));
        // Waves: runs of the same kind and path, 3 to 6 long, 20 to 30 frames apart.
        size_t i = 0;
        // Each pass measures one wave from i up to j. Spawns at 100, 125, 150 and 200 of one kind
        // and path give a wave of three, and 200 opens the next because its gap is 50. A gap under
        // 20, or a negative one from records out of order, stays in the wave and fails the check
        // inside the loop.
        while (i < records.size()) {
            size_t j = i + 1;
            while (j < records.size() && records[j][1] == records[i][1] &&
                   records[j][2] == records[i][2] && records[j][0] - records[j - 1][0] <= 30) {
                EXPECT_GE(records[j][0] - records[j - 1][0], 20);
                ++j;
            }
            EXPECT_GE(j - i, 3u) << "wave at " << records[i][0];
            EXPECT_LE(j - i, 6u) << "wave at " << records[i][0];
            i = j;
        }
    }
}

TEST_F(PackScripts, ItemsAreSpreadAcrossEachStage) {
    for (const char* name : {"Stage1.itm", "Stage2.itm"}) {
        SCOPED_TRACE(name);
        const auto records = ReadRecords(PackImage() / name, 2);
        EXPECT_GE(records.size(), 3u);
        EXPECT_LE(records.size(), 6u);
        for (const auto& r : records) {
            EXPECT_GT(r[0], 0);
            EXPECT_LT(r[0], 8800);
            EXPECT_GE(r[1], 60);
            EXPECT_LE(r[1], 380);
        }
        ASSERT_FALSE(records.empty());
        // The difference is taken in file order, so a list running from late to early gives a
        // negative number and fails too.
        EXPECT_GT(records.back()[0] - records.front()[0], 2500);
    }
}

TEST_F(PackScripts, DemoFliesWeavesAndFiresInTheCorridor) {
    const std::vector<int> ints = ReadInts(PackImage() / "Demo.dmo");
    ASSERT_EQ(ints.size() % 4, 0u);
    const size_t count = ints.size() / 4;
    EXPECT_GE(count, 2800u);
    EXPECT_LE(count, 3200u);
    // Replay the moves as the demo playback does, from the new-game position.
    int x = 100;
    int y = 100;
    int fires = 0;
    int inCorridor = 0;
    // The ranges start at the opposite ends of the clamped area, so the first position counted
    // replaces all four.
    int minY = 400;
    int maxY = 0;
    int minX = 600;
    int maxX = 50;
    for (size_t i = 0; i < count; ++i) {
        const int h = ints[i * 4 + 1];
        const int v = ints[i * 4 + 2];
        const int fire = ints[i * 4 + 3];
        ASSERT_TRUE(h >= 0 && h <= 2 && v >= 0 && v <= 2 && (fire == 0 || fire == 1))
            << "record " << i;
        // The codes run in opposite senses: h = 1 subtracts from x, while v = 1 adds to y. From
        // (100, 100), h = 2 with v = 1 gives (104, 104).
        x += h == 1 ? -4 : (h == 2 ? 4 : 0);
        y += v == 1 ? 4 : (v == 2 ? -4 : 0);
        // Clamping has to happen in every frame. Holding left from x = 100 reaches 50 after 13
        // records, and the first step right then gives 54 however long left was held.
        x = std::clamp(x, 50, 600);
        y = std::clamp(y, 0, 400);
        fires += fire;
        inCorridor += (y >= 110 && y <= 300) ? 1 : 0;
        // The first 101 records are left out of the ranges, so the way in from the starting
        // position does not count as weaving. They do count for the corridor share.
        if (i > 100) {
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    }
    // The start at y = 100 lies outside the corridor, so the way in uses up part of the allowance:
    // of 3000 records, 2880 must be inside to reach 96 percent.
    EXPECT_GT(inCorridor * 100 / static_cast<int>(count), 95);
    EXPECT_GT(maxY - minY, 120) << "weaves";
    EXPECT_GT(maxX - minX, 150) << "moves along the screen";
    EXPECT_GT(fires, 100);
}

}  // namespace
