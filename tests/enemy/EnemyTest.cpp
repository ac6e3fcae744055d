#include "enemy/Enemy.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "data/MaskFixture.h"
#include "enemy/WaveWorld.h"

namespace orbelune::test {
namespace {

class EnemyTest : public ::testing::Test {
protected:
    WaveWorld w;

    // A kind-k enemy standing at (x, y) showing frame 0, as if it had flown there.
    Enemy Standing(int k, int x, int y) {
        Enemy e = w.kinds[k];
        e.x = x;
        e.y = y;
        e.pathStarted = 1;
        e.frame = KindFrame(0);
        return e;
    }
};

TEST_F(EnemyTest, EveryOverlappingShotIsUsedUpAndTheLastDamageCounts) {
    Enemy e = Standing(0, 400, 200);
    w.AddPlayerShot(395, 205, 1);
    w.AddPlayerShot(400, 210, 2);
    w.AddPlayerShot(410, 200, 3);
    w.AddPlayerShot(500, 200, 4);
    e.TestShots(w.player);
    EXPECT_EQ(e.beingHit, 1);
    EXPECT_EQ(e.damageTaken, 3);
    EXPECT_EQ(w.player.shots[0].alive, 0);
    EXPECT_EQ(w.player.shots[1].alive, 0);
    EXPECT_EQ(w.player.shots[2].alive, 0);
    EXPECT_EQ(w.player.shots[3].alive, 1);

    // While the reaction plays no further shot is used up.
    w.AddPlayerShot(400, 200, 5);
    e.TestShots(w.player);
    EXPECT_EQ(w.player.shots[4].alive, 1);
    EXPECT_EQ(e.damageTaken, 3);
}

TEST_F(EnemyTest, HitBoxEdgesAreStrict) {
    // Frame 40 x 30 at x 400, y 200: the box spans 380..420 by 200..230; shots are 8 x 8.
    struct Case {
        int sx, sy;
        bool hit;
    };
    const Case cases[] = {
        {419, 210, true}, {420, 210, false}, {373, 210, true}, {372, 210, false},
        {400, 229, true}, {400, 230, false}, {400, 193, true}, {400, 192, false},
    };
    for (const Case& c : cases) {
        Enemy e = Standing(0, 400, 200);
        w.player.shotCount = 0;
        w.AddPlayerShot(c.sx, c.sy);
        e.TestShots(w.player);
        EXPECT_EQ(e.beingHit, c.hit ? 1 : 0) << c.sx << "," << c.sy;
        EXPECT_EQ(w.player.shots[0].alive, c.hit ? 0 : 1) << c.sx << "," << c.sy;
    }
}

TEST_F(EnemyTest, KindOneSurvivesItsFirstHitAndDiesOfTheSecond) {
    w.SetPattern(0, {{400, 200}, {100, 200}});
    Enemy e = w.MakeEnemy(1, 0);
    auto frame = [&](int /*n*/) {
        e.TestShots(w.player);
        e.Update();
        return FrameNumber(e.frame);
    };
    EXPECT_EQ(frame(1), 6);  // flying list starts at once
    w.AddPlayerShot(e.x - 4, e.y + 4);
    for (int n = 2; n <= 42; ++n) {
        frame(n);
    }
    EXPECT_EQ(e.energy, 2);  // damage waits for the end of the reaction
    EXPECT_EQ(e.beingHit, 1);
    EXPECT_EQ(frame(43), 0);  // reaction over: first hit frame for one more step
    EXPECT_EQ(e.energy, 1);
    EXPECT_EQ(e.beingHit, 0);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.hitSoundArmed, 1);
    for (int n = 44; n <= 48; ++n) {
        EXPECT_EQ(frame(n), 0);
    }
    EXPECT_EQ(frame(49), 7);  // the flying list resumes where it stopped
    EXPECT_EQ(w.Count(SoundCall::kPlay, 1), 1);

    w.player.shotCount = 0;
    w.AddPlayerShot(e.x - 4, e.y + 4);
    int killedAt = 0;
    for (int n = 50; n <= 200 && killedAt == 0; ++n) {
        frame(n);
        if (e.justKilled == 1) {
            killedAt = n;
        }
    }
    // The shared reaction list kept its cursor: the second reaction starts on its second frame.
    EXPECT_EQ(killedAt, 85);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(w.Count(SoundCall::kPlay, 1), 2);
    EXPECT_EQ(w.Count(SoundCall::kPlay, 2), 1);
}

TEST_F(EnemyTest, AnimationIndexOutsideTheListsActsAsAnEmptyList) {
    w.SetPattern(0, {{400, 200}, {100, 200}});
    Enemy e = w.MakeEnemy(0, 0);
    e.normalAnim = 10;
    e.hitAnim = -1;
    e.frame = KindFrame(3);
    for (int n = 0; n < 20; ++n) {
        e.Update();
    }
    EXPECT_EQ(FrameNumber(e.frame), 3);
    w.AddPlayerShot(e.x - 4, e.y + 4);
    e.TestShots(w.player);
    // An empty reaction ends at its first step and takes the damage there.
    for (int n = 0; n < 6 && e.justKilled == 0; ++n) {
        e.Update();
    }
    EXPECT_EQ(e.justKilled, 1);
}

TEST_F(EnemyTest, MoveTowardWalksTheSegmentLineAndArrivesWithinSpeed) {
    struct Case {
        int toX, toY, speed, frames;
        int x, y;
        bool arrived;
    };
    const Case cases[] = {
        // Mostly horizontal: y steps when the error passes B.
        {10, 5, 3, 3, 6, 2, false},
        {10, 5, 3, 4, 8, 3, true},
        // Mostly vertical: x steps whenever the error is above 0.
        {3, 10, 3, 2, 2, 4, false},
        // Left and down.
        {-10, -5, 3, 4, -8, -3, true},
        // Speed 1 never moves and never arrives away from the target.
        {10, 5, 1, 5, 0, 0, false},
    };
    for (const Case& c : cases) {
        Enemy e;
        e.toX = c.toX;
        e.toY = c.toY;
        e.speed = c.speed;
        bool arrived = false;
        for (int n = 0; n < c.frames; ++n) {
            arrived = e.MoveToward();
        }
        EXPECT_EQ(e.x, c.x) << c.toX << "," << c.toY << " frames " << c.frames;
        EXPECT_EQ(e.y, c.y) << c.toX << "," << c.toY << " frames " << c.frames;
        EXPECT_EQ(arrived, c.arrived) << c.toX << "," << c.toY << " frames " << c.frames;
    }
}

TEST_F(EnemyTest, FiresOnlyRightOfTheShipAndMoreThan50PixelsApart) {
    struct Case {
        int kind, px, py;
        int firstShot;  // 0: never
    };
    const Case cases[] = {
        {0, 300, 149, 52}, {0, 300, 251, 52}, {2, 300, 100, 27}, {0, 300, 200, 0},
        {0, 300, 150, 0},  {0, 300, 250, 0},  {0, 400, 100, 0},  {0, 500, 100, 0},
    };
    for (const Case& c : cases) {
        Enemy e = Standing(c.kind, 400, 200);
        w.player.x = c.px;
        w.player.y = c.py;
        w.journal.clear();
        int firstShot = 0;
        for (int n = 1; n <= 200 && firstShot == 0; ++n) {
            e.Fire(w.player);
            if (e.shotCount == 1) {
                firstShot = n;
            }
        }
        EXPECT_EQ(firstShot, c.firstShot) << c.px << "," << c.py;
        if (c.firstShot == 0) {
            EXPECT_EQ(e.fireTimer, 0);
            EXPECT_TRUE(w.journal.empty());
            continue;
        }
        const Shot& s = e.shots[0];
        EXPECT_EQ(s.alive, 1);
        EXPECT_EQ(s.x, 400);
        EXPECT_EQ(s.originX, 400);
        EXPECT_EQ(s.y, 200);
        EXPECT_EQ(s.originY, 200);
        EXPECT_EQ(s.targetX, c.px);
        EXPECT_EQ(s.targetY, c.py);
        EXPECT_EQ(s.speed, 5);
        EXPECT_EQ(w.journal,
                  (std::vector<SoundCall>{{SoundCall::kStop, 12}, {SoundCall::kPlay, 12}}));
    }
}

TEST_F(EnemyTest, FireTimerRunsOnlyInQualifyingFramesAndStopsAtTheShotLimit) {
    Enemy e = Standing(0, 400, 200);
    w.player.x = 300;
    w.player.y = 100;
    for (int n = 0; n < 30; ++n) {
        e.Fire(w.player);
    }
    w.player.y = 200;  // level with the enemy: the timer waits
    for (int n = 0; n < 40; ++n) {
        e.Fire(w.player);
    }
    EXPECT_EQ(e.fireTimer, 30);
    w.player.y = 100;
    for (int n = 0; n < 21; ++n) {
        e.Fire(w.player);
    }
    EXPECT_EQ(e.shotCount, 0);
    e.Fire(w.player);  // the 52nd qualifying frame
    EXPECT_EQ(e.shotCount, 1);
    for (int n = 0; n < 200; ++n) {
        e.Fire(w.player);
    }
    EXPECT_EQ(e.shotCount, 1);  // kind 0 has one shot in flight at most
    EXPECT_EQ(e.fireTimer, 0);

    e.maxShots = 50;  // more than the array holds
    e.shotCount = kEnemyShots;
    for (int n = 0; n < 100; ++n) {
        e.Fire(w.player);
    }
    EXPECT_EQ(e.shotCount, kEnemyShots);
}

TEST_F(EnemyTest, ShotsHitTheShipsFixedBox) {
    // Ship at (300, 100): box 283..317 by 100..166; enemy shots are 8 x 8.
    struct Case {
        int sx, sy;
        bool hit;
    };
    const Case cases[] = {
        {316, 120, true}, {317, 120, false}, {276, 120, true}, {275, 120, false},
        {300, 165, true}, {300, 166, false}, {300, 93, true},  {300, 92, false},
    };
    for (const Case& c : cases) {
        Enemy e = Standing(0, 400, 200);
        w.player.x = 300;
        w.player.y = 100;
        w.player.inPlay = 1;
        w.player.damage = 0;
        Shot& s = e.shots[0];
        s = e.shotTemplate;
        s.x = s.originX = c.sx;
        s.y = s.originY = c.sy;
        s.targetX = c.sx - 100;
        s.targetY = c.sy;
        s.damage = 3;
        e.shotCount = 1;
        e.UpdateShots(w.player);
        EXPECT_EQ(w.player.inPlay, c.hit ? 0 : 1) << c.sx << "," << c.sy;
        EXPECT_EQ(w.player.damage, c.hit ? 3 : 0) << c.sx << "," << c.sy;
        // A hit shot is removed in the same update; a missing one flies 4 pixels left.
        EXPECT_EQ(e.shotCount, c.hit ? 0 : 1) << c.sx << "," << c.sy;
        if (!c.hit) {
            EXPECT_EQ(e.shots[0].x, c.sx - 4);
        }
    }
}

TEST_F(EnemyTest, DeadShotsAreRemovedInPlaceWithTheHitPictureRightOfX20) {
    for (int enemyX : {21, 20}) {
        Enemy e = Standing(0, enemyX, 200);
        w.player.x = 100;
        w.player.y = 400;
        w.display.backBuffer->Fill(0);
        for (int k = 0; k < 4; ++k) {
            Shot& s = e.shots[k];
            s = e.shotTemplate;
            s.x = s.originX = 300 + 40 * k;
            s.y = s.originY = 100;
            s.targetX = 0;
            s.targetY = 100;
        }
        e.shots[1].alive = 0;
        e.shots[2].alive = 0;
        e.shotCount = 4;
        e.UpdateShots(w.player);
        ASSERT_EQ(e.shotCount, 2);
        EXPECT_EQ(e.shots[0].originX, 300);
        EXPECT_EQ(e.shots[1].originX, 420);
        // The shot moved into the gap is flown in the same pass.
        EXPECT_EQ(e.shots[1].x, 416);
        const int hitPixels = w.CountPixels(kHitColour);
        if (enemyX > 20) {
            EXPECT_EQ(hitPixels, 2 * 31 * 29);
        } else {
            EXPECT_EQ(hitPixels, 0);
        }
    }
}

TEST_F(EnemyTest, StampsItsMaskWithItsOwnRounding) {
    // Two columns of three cells, top-down: left 0 1 1, right 0 0 2.
    const MaskBytes mask = testing::MaskOf({0, 1, 1, 0, 0, 2});
    struct Case {
        int x, y;
        int c0, r0;  // left column and the row under the mask's bottom cell
    };
    const Case cases[] = {
        {48, 80, 6, 49},  // left 40 and y 80 are multiples of 8
        {50, 83, 5, 50},  // neither is
        {52, 88, 5, 48},  // left 44; y 88 is
        {4, 40, 0, 54},   // left -4 truncates to column 0, which is never stamped
    };
    for (const Case& c : cases) {
        Enemy e = Standing(0, c.x, c.y);
        e.frame.width = 16;
        e.frame.maskColumns = 2;
        e.frame.maskRows = 3;
        e.frame.mask = mask;
        w.player.obstacleGrid.fill(0);
        e.StampMask(w.player);
        std::array<std::uint8_t, kGridColumns * kGridRows> want{};
        auto set = [&](int col, int row, std::uint8_t v) {
            if (col > 0) {
                want[col * kGridRows + row] = v;
            }
        };
        set(c.c0, c.r0 - 2, 1);
        set(c.c0, c.r0 - 1, 1);
        set(c.c0 + 1, c.r0 - 1, 2);
        EXPECT_EQ(w.player.obstacleGrid, want) << c.x << "," << c.y;

        // No mask while hit or inactive.
        w.player.obstacleGrid.fill(0);
        e.beingHit = 1;
        e.StampMask(w.player);
        e.beingHit = 0;
        e.active = 0;
        e.StampMask(w.player);
        EXPECT_EQ(w.player.obstacleGrid, (std::array<std::uint8_t, kGridColumns * kGridRows>{}));
    }
}

TEST_F(EnemyTest, MaskCellsOutsideTheGridAreDropped) {
    const MaskBytes mask = testing::MaskOf(std::vector<std::uint8_t>(4 * 4, 1));
    Enemy e = Standing(0, 636, 470);  // right and top edges
    e.frame.width = 16;
    e.frame.maskColumns = 4;
    e.frame.maskRows = 4;
    e.frame.mask = mask;
    e.StampMask(w.player);
    // left 628: columns 78..81; y 470: rows -2..1. Only columns 78, 79 of row 1 are in the grid.
    int set = 0;
    for (std::uint8_t b : w.player.obstacleGrid) {
        set += b;
    }
    EXPECT_EQ(set, 2);
    EXPECT_EQ(w.player.obstacleGrid[78 * kGridRows + 1], 1);
    EXPECT_EQ(w.player.obstacleGrid[79 * kGridRows + 1], 1);
}

}  // namespace
}  // namespace orbelune::test
