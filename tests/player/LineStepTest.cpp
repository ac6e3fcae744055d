/*
 * Checks StepAlongLine, which moves a position and its running error term a number of steps along
 * a line, by comparing all three with values worked out by hand.
 */
#include "player/LineStep.h"

#include <gtest/gtest.h>

namespace orbelune {
namespace {

struct Pen {
    int x = 0;
    int y = 0;
    int error = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

void PrintTo(const Pen& p, std::ostream* os) {
    *os << "(" << p.x << ", " << p.y << ", error " << p.error << ")";
}

Pen Walk(LinePoint from, LinePoint to, int steps, Pen pen = {}) {
    StepAlongLine(from, to, steps, pen.x, pen.y, pen.error);
    return pen;
}

TEST(LineStepTest, StepsAlongTheLongerAxis) {
    struct Case {
        const char* what;
        LinePoint from, to;
        int steps;
        Pen start, end;
    };
    // In the first case each step adds 4 to the error, and y moves once the error exceeds 10: it
    // runs 4, 8, 12 - 10 = 2, 6, 10.
    const Case cases[] = {
        {"wide, right and up", {0, 0}, {10, 4}, 5, {}, {5, 1, 10}},
        {"wide, left and down", {0, 0}, {-10, -4}, 5, {}, {-5, -1, 10}},
        // A steep line tests its error against 0, so its first step is already diagonal.
        {"steep", {0, 0}, {3, 9}, 4, {}, {2, 4, -6}},
        {"square: walked as steep", {0, 0}, {5, 5}, 2, {}, {2, 2, 0}},
        {"no step", {0, 0}, {10, 4}, 0, {7, 8, 1}, {7, 8, 1}},
        {"fewer than none", {0, 0}, {10, 4}, -3, {7, 8, 1}, {7, 8, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Walk(c.from, c.to, c.steps, c.start), c.end) << c.what;
    }
}

// Seven steps leave (-7, 2, error 24); four more from there reach (-11, 4, error 6), the same as
// eleven in one call.
TEST(LineStepTest, TheErrorTermCarriesTheLineFromFrameToFrame) {
    const LinePoint from{20, 30};
    const LinePoint to{-17, 44};
    EXPECT_EQ(Walk(from, to, 4, Walk(from, to, 7)), Walk(from, to, 11));
}

}  // namespace
}  // namespace orbelune
