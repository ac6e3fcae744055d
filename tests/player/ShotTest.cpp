/*
 * Checks how single shots move, die and draw, and how the list that holds them is kept. Advance
 * runs straight to the right, while AdvanceAimed walks the line from origin to target with a
 * carried error term; both clear alive and leave the shot where it is. UpdateShots then takes dead
 * shots out of the player's list on its next pass.
 */
#include "player/Shot.h"

#include <gtest/gtest.h>

#include <vector>

#include "player/Player.h"

namespace orbelune {
namespace {

// The edge test looks at x before the move and lets 640 pass: 640 becomes 648, and the next call
// finds 648 past the edge, clears alive and leaves x alone.
TEST(ShotAdvance, MovesOnceMorePastTheEdgeThenDies) {
    Shot s;
    s.alive = 1;
    s.speed = 8;
    s.x = 640;
    s.Advance();
    EXPECT_EQ(s.x, 648);
    EXPECT_EQ(s.alive, 1);
    s.Advance();
    EXPECT_EQ(s.x, 648);
    EXPECT_EQ(s.alive, 0);
}

struct AimedCase {
    const char* name;
    int originX, originY, targetX, targetY, speed, frames;
    int x, y, lineError;
};

class ShotAimed : public ::testing::TestWithParam<AimedCase> {};

TEST_P(ShotAimed, WalksTheLineFromItsOrigin) {
    const AimedCase& c = GetParam();
    Shot s;
    s.alive = 1;
    s.speed = c.speed;
    s.x = s.originX = c.originX;
    s.y = s.originY = c.originY;
    s.targetX = c.targetX;
    s.targetY = c.targetY;
    for (int i = 0; i < c.frames; ++i) {
        s.AdvanceAimed();
    }
    EXPECT_EQ(s.x, c.x);
    EXPECT_EQ(s.y, c.y);
    EXPECT_EQ(s.lineError, c.lineError);
    EXPECT_EQ(s.alive, 1);
}

// Speed 5 walks 4 steps a frame. In the first two cases each step adds 100 to the error: one frame
// ends at 400, and in the second frame the sixth step reaches 600, moves y and leaves 100, which
// grows to 300.
INSTANTIATE_TEST_SUITE_P(
    Lines, ShotAimed,
    ::testing::Values(
        // A 100, B 500: four x steps a frame; y steps once the error passes 500.
        AimedCase{"MostlyHorizontalOneFrame", 600, 200, 100, 100, 5, 1, 596, 200, 400},
        AimedCase{"MostlyHorizontalTwoFrames", 600, 200, 100, 100, 5, 2, 592, 199, 300},
        // A 300, B 100: the x step comes whenever the error rises above 0.
        AimedCase{"MostlyVerticalOneFrame", 300, 400, 200, 100, 5, 1, 298, 396, -200},
        AimedCase{"MostlyVerticalTwoFrames", 300, 400, 200, 100, 5, 2, 297, 392, -100},
        AimedCase{"StraightLeftOnlyX", 500, 200, 100, 200, 5, 3, 488, 200, 0},
        AimedCase{"DiagonalTakesTheVerticalWalk", 100, 100, 200, 200, 5, 1, 104, 104, 0},
        AimedCase{"KeepsGoingPastItsTarget", 110, 200, 100, 200, 5, 5, 90, 200, 0}),
    [](const auto& test) { return std::string(test.param.name); });

struct EdgeCase {
    int x, y, alive;
};

// The area runs from -100 to 640 across and from 0 to 480 up, and a shot on the border itself is
// still alive.
TEST(ShotAimedEdges, DiesOnlyPastTheArea) {
    // speed 1 walks no step, so the shot is judged where it stands.
    const std::vector<EdgeCase> cases = {
        {640, 100, 1}, {641, 100, 0}, {-100, 100, 1}, {-101, 100, 0},
        {100, 0, 1},   {100, -1, 0},  {100, 480, 1},  {100, 481, 0},
    };
    for (const EdgeCase& c : cases) {
        Shot s;
        s.alive = 1;
        s.speed = 1;
        s.x = c.x;
        s.y = c.y;
        s.AdvanceAimed();
        EXPECT_EQ(s.alive, c.alive) << c.x << "," << c.y;
    }
}

TEST(ShotAimedEdges, NotDrawnOnTheAreaBorder) {
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    auto pic = std::make_unique<Surface>(200, 4);
    pic->Fill(0x1234);
    display.PutSlot(6, std::move(pic), 0);
    struct DrawCase {
        int x, y;
        bool drawn;
    };
    // The picture is 200 wide, so at x -100 it would still reach the screen; that nothing appears
    // comes from the border rule alone.
    for (const DrawCase& c : {DrawCase{100, 0, false}, DrawCase{100, 1, true},
                              DrawCase{-100, 100, false}, DrawCase{-99, 100, true}}) {
        display.backBuffer->Fill(0);
        Shot s;
        s.alive = 1;
        s.speed = 1;
        s.slot = 6;
        s.source = {0, 0, 200, 4};
        s.display = &display;
        s.x = c.x;
        s.y = c.y;
        s.AdvanceAimed();
        // A picture reaching past the left edge still covers column 0.
        const int col = c.x < 0 ? 0 : c.x;
        const int row = 480 - c.y - 4 + 3;
        const bool drawn = row < 480 && display.backBuffer->Pixel(col, row) == 0x1234;
        EXPECT_EQ(drawn, c.drawn) << c.x << "," << c.y;
    }
}

// Removing index 1 from 0, 1, 2, 3 leaves 0, 2, 3, so the order holds. The call lowers count
// itself.
TEST(RemoveShot, MovesTheTailDownInPlace) {
    Shot shots[4];
    for (int i = 0; i < 4; ++i) {
        shots[i].x = i;
    }
    int count = 4;
    RemoveShot(shots, count, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(shots[0].x, 0);
    EXPECT_EQ(shots[1].x, 2);
    EXPECT_EQ(shots[2].x, 3);
    RemoveShot(shots, count, 2);  // the last one: nothing moves
    EXPECT_EQ(count, 2);
    EXPECT_EQ(shots[1].x, 2);
}

// A removal pulls the next shot into the same place, so that place has to be looked at again: 30
// lands on index 1 and goes, then 40 lands there and moves on to 48.
TEST(PlayerUpdateShots, AdjacentDeadShotsGoInOnePass) {
    Player player;
    const int xs[] = {10, 20, 30, 40, 50};
    const int alive[] = {1, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i) {
        player.shots[i].alive = alive[i];
        player.shots[i].speed = 8;
        player.shots[i].x = xs[i];
    }
    player.shotCount = 5;
    player.UpdateShots();
    ASSERT_EQ(player.shotCount, 2);
    EXPECT_EQ(player.shots[0].x, 18);
    // Moved into a freed place and still updated in the same pass.
    EXPECT_EQ(player.shots[1].x, 48);
}

// A shot is checked for being dead before it is moved, so the pass that clears alive keeps it and
// the next one takes it out.
TEST(PlayerUpdateShots, ShotOffTheEdgeIsRemovedTheFrameAfter) {
    Player player;
    player.shots[0].alive = 1;
    player.shots[0].speed = 8;
    player.shots[0].x = 648;
    player.shotCount = 1;
    player.UpdateShots();
    EXPECT_EQ(player.shotCount, 1);
    EXPECT_EQ(player.shots[0].alive, 0);
    player.UpdateShots();
    EXPECT_EQ(player.shotCount, 0);
}

}  // namespace
}  // namespace orbelune
