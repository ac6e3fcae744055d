/*
 * Plays out waves of enemies, items and the end of a boss update by update and compares exact
 * frame numbers and positions. A test fills patterns and entries in a WaveWorld, calls Update on
 * its wave manager, then reads the enemy, the player, the back buffer and the sound journal of
 * that same world. Patterns have to be set before the entries that use them, since an entry takes
 * its path when it is added. An entry or item acts only once the stage frame is greater than its
 * own frame number.
 */
#include "enemy/WaveManager.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "data/MaskFixture.h"
#include "enemy/WaveWorld.h"

namespace orbelune::test {
namespace {

class WaveManagerTest : public ::testing::Test {
protected:
    WaveWorld w;

    void Run(int n) {
        for (int k = 0; k < n; ++k) {
            w.waves.Update();
        }
    }
};

// Speed 2 means 1 pixel a frame on this level path, so 400 becomes 399 in the second update. A hit
// only starts a reaction: the score, sound 2 and the fall wait until its animation has run out.
TEST_F(WaveManagerTest, KindZeroHitOnceScores200InTheFrameItIsDestroyedAndFalls) {
    w.SetPattern(0, {{400, 200}, {100, 200}});
    w.player.x = 600;  // left of the ship: it never fires
    w.player.y = 300;
    Enemy& e = w.AddEntry(0, 0, 0, 2);

    w.waves.Update();  // stageFrame 0: a spawn frame of 0 has not passed yet
    EXPECT_EQ(e.pathStarted, 0);
    w.waves.Update();
    EXPECT_EQ(e.pathStarted, 1);
    EXPECT_EQ(e.x, 399);
    EXPECT_EQ(FrameNumber(e.frame), 0);

    w.AddPlayerShot(e.x - 4, e.y + 4);
    w.journal.clear();
    w.waves.Update();  // update 3: hit
    EXPECT_EQ(w.player.shots[0].alive, 0);
    EXPECT_EQ(w.journal, (std::vector<SoundCall>{{SoundCall::kStop, 1}, {SoundCall::kPlay, 1}}));

    // From the next animation step each hit frame shows for 6 updates.
    for (int n = 4; n <= 25; ++n) {
        w.waves.Update();
        // Kind 0 reacts with frames 2 to 4 of its sheet, and the normal frame 0 stays until update
        // 8. Updates 8 to 13 then show frame 2, 14 to 19 frame 3 and 20 to 25 frame 4.
        const int want = n < 8 ? 0 : n < 14 ? 2 : n < 20 ? 3 : 4;
        EXPECT_EQ(FrameNumber(e.frame), want) << "update " << n;
        EXPECT_EQ(w.player.score, 0) << "update " << n;
    }
    EXPECT_EQ(w.Count(SoundCall::kPlay, 2), 0);
    // y grows upwards, so falling lowers it. The speed rises by 2 before it is subtracted: from 2
    // to 4 in this update and to 6 in the next.
    const int y = e.y;
    w.waves.Update();  // update 26: the reaction has run out
    EXPECT_EQ(w.player.score, 200);
    EXPECT_EQ(e.justKilled, 1);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(w.Count(SoundCall::kPlay, 2), 1);
    EXPECT_EQ(e.y, y - 4);  // the fall starts in the same update
    w.waves.Update();
    EXPECT_EQ(e.y, y - 4 - 6);
    Run(30);
    EXPECT_EQ(w.player.score, 200);
    EXPECT_EQ(FrameNumber(e.frame), 4);  // falls showing the last reaction frame
    EXPECT_EQ(w.Count(SoundCall::kPlay, 1), 1);
    EXPECT_EQ(w.Count(SoundCall::kPlay, 2), 1);
}

// An enemy that leaves is deactivated and put at x 780, without points or sound 2. The first
// update passes before it joins, so after four updates it has moved three times: 100 + 3 * 2 =
// 106.
TEST_F(WaveManagerTest, EnemyLeavesAtItsPathsEndWithoutScore) {
    w.SetPattern(1, {{100, 100}, {110, 100}});
    w.player.x = 600;
    Enemy& e = w.AddEntry(0, 1, 0, 3);  // 2 pixels a frame
    Run(4);
    EXPECT_EQ(e.active, 1);
    EXPECT_EQ(e.x, 106);
    w.waves.Update();  // 108 is within 3 of 110: arrived, and no segment follows
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.x, 780);
    EXPECT_EQ(e.y, 100);  // no fall in the update in which the path ended
    Enemy gone = e;
    gone.Update();
    EXPECT_EQ(gone.y, 95);
    Run(100);
    EXPECT_EQ(w.player.score, 0);
    EXPECT_EQ(w.Count(SoundCall::kPlay, 2), 0);
}

// WaveWorld does not fill kind slot 7, so the entry holds an enemy as constructed. Although it has
// a real path, it must not be drawn, be hit, fire or mark the grid.
TEST_F(WaveManagerTest, EntryOfAnEmptyKindSlotIsInert) {
    w.SetPattern(0, {{400, 200}, {100, 200}});
    w.player.x = 100;  // an ordinary enemy there would fire at the ship
    w.player.y = 100;
    Enemy& e = w.AddEntry(0, 0, 7, 2);
    w.display.backBuffer->Fill(0);
    for (int n = 1; n <= 300; ++n) {
        // Starting again from index 0 keeps this round's shots at indexes 0 and 1. One sits near
        // the path's start and the other follows the enemy.
        w.player.shotCount = 0;
        w.AddPlayerShot(396, 196);
        w.AddPlayerShot(e.x - 4, e.y + 4);
        w.waves.Update();
        w.player.obstacleGrid.fill(0);
        w.waves.StampEnemies();
        ASSERT_EQ(w.player.shots[0].alive, 1) << n;
        ASSERT_EQ(w.player.shots[1].alive, 1) << n;
        ASSERT_EQ(e.shotCount, 0) << n;
        ASSERT_EQ(w.player.obstacleGrid, (std::array<std::uint8_t, kGridColumns * kGridRows>{}));
        if (n >= 2) {
            ASSERT_EQ(e.active, 0) << n;
        }
    }
    EXPECT_EQ(w.CountPixels(0), kScreenWidth * kScreenHeight);
    EXPECT_TRUE(w.journal.empty());
    EXPECT_LE(e.y, 0);
    EXPECT_LT(e.speed, 1000);
}

TEST_F(WaveManagerTest, EntryOfAnEmptyPatternSlotLeavesUnseenInItsFirstUpdate) {
    w.player.x = 100;
    Enemy& e = w.AddEntry(0, 9, 0, 2);
    w.display.backBuffer->Fill(0);
    Run(2);
    EXPECT_EQ(e.active, 0);
    EXPECT_EQ(e.x, 780);
    EXPECT_EQ(e.shotCount, 0);
    Run(50);
    EXPECT_EQ(w.CountPixels(kEnemyColour), 0);
    EXPECT_EQ(w.player.score, 0);
}

// Fall speed gains 2 an update, so without a limit 200000 updates would add up to about 40
// thousand million pixels, far more than a 32-bit int holds. Both ways into the fall are covered:
// reaching the path's end and being shot.
TEST_F(WaveManagerTest, AFallingEnemyNeverOverflows) {
    w.SetPattern(1, {{100, 100}, {110, 100}});
    Enemy& left = w.AddEntry(0, 1, 0, 3);
    w.SetPattern(0, {{400, 300}, {100, 300}});
    Enemy& killed = w.AddEntry(0, 0, 0, 2);
    Run(2);
    w.AddPlayerShot(killed.x - 4, killed.y + 4);
    Run(200000);
    EXPECT_EQ(left.active, 0);
    EXPECT_EQ(left.x, 780);
    EXPECT_EQ(killed.active, 0);
    EXPECT_LE(killed.y, 0);
    EXPECT_LT(killed.speed, 1000);
    EXPECT_EQ(w.player.score, 200);
    // Even an enemy that is kept running stops falling somewhere below the screen.
    Enemy kept = left;
    for (int n = 0; n < 200000; ++n) {
        kept.Update();
    }
    EXPECT_LE(kept.y, 0);
    EXPECT_GT(kept.y, -2000);
    EXPECT_LT(kept.speed, 1000);
}

// Position and picture change at different times: the item drifts from update 2 on but has no
// picture until update 5. At update 29 it has moved 28 times, so x is 640 - 3 * 28 = 556.
TEST_F(WaveManagerTest, ItemsDriftFromTheSecondFrameThroughTheBallList) {
    // The ball list is read without a rewind: its cursor starts on the last frame.
    for (int k = 0; k < 3; ++k) {
        AnimFrame f;
        f.width = 20;
        f.height = 20;
        f.source = Rect{20 * k, 0, 20 * k + 20, 20};
        w.ballList.Append(f);
    }
    Item item;
    item.appearFrame = 0;
    item.y = 300;
    item.speed = 3;
    item.x = 640;
    item.alive = 1;
    item.animation = w.ballList;
    w.waves.items.push_back(item);
    w.waves.itemCount = 1;
    w.player.x = 100;
    w.player.y = 100;
    const Item& it = w.waves.items[0];
    auto ball = [&] { return it.frame.source.Width() == 0 ? -1 : it.frame.source.left / 20; };

    w.waves.Update();
    EXPECT_EQ(it.x, 640);
    struct Step {
        int update, ball;
    };
    // Every ball frame shows for 4 frames except the last, which shows for 8.
    const Step steps[] = {{2, -1}, {4, -1}, {5, 2},  {8, 2},  {9, 2},  {12, 2}, {13, 0},
                          {16, 0}, {17, 1}, {21, 2}, {25, 2}, {28, 2}, {29, 0}};
    int update = 1;
    for (const Step& s : steps) {
        while (update < s.update) {
            w.waves.Update();
            ++update;
        }
        EXPECT_EQ(ball(), s.ball) << "update " << s.update;
        EXPECT_EQ(it.x, 640 - 3 * (s.update - 1)) << "update " << s.update;
    }
    EXPECT_EQ(w.waves.itemTick, 29);
    EXPECT_GT(w.CountPixels(kBallColour), 0);
}

// The box reaches 16 to either side of the ship's x, both ends included, and from 1 to 65 above
// its y. The cases come in pairs one pixel apart across each edge, such as 316 inside and 317
// outside.
TEST_F(WaveManagerTest, ItemIsCollectedInsideTheShipsBox) {
    // Ship at (300, 100); an item without a picture yet is a point.
    struct Case {
        int x, y;
        bool collected;
    };
    const Case cases[] = {
        {284, 120, true}, {283, 120, false}, {316, 120, true}, {317, 120, false},
        {300, 101, true}, {300, 100, false}, {300, 165, true}, {300, 166, false},
    };
    for (const Case& c : cases) {
        w.waves.items.assign(1, Item{});
        Item& it = w.waves.items[0];
        it.x = c.x;
        it.y = c.y;
        it.speed = 3;
        it.alive = 1;
        w.waves.itemTick = 1;  // no animation step in this call
        w.player.x = 300;
        w.player.y = 100;
        w.player.energy = 3;
        w.journal.clear();
        w.waves.UpdateItems(1, w.player);
        EXPECT_EQ(it.alive, c.collected ? 0 : 1) << c.x << "," << c.y;
        EXPECT_EQ(w.player.energy, c.collected ? 10 : 3) << c.x << "," << c.y;
        EXPECT_EQ(it.x, c.x - 3);
        if (c.collected) {
            EXPECT_EQ(w.journal,
                      (std::vector<SoundCall>{{SoundCall::kStop, 13}, {SoundCall::kPlay, 13}}));
        } else {
            EXPECT_TRUE(w.journal.empty());
        }
    }
}

// Item 0 still takes a step to -4 in the call that drops it, then stays there because a dead item
// no longer moves. The tick counts both calls, even though item 1 moves only in the second.
TEST_F(WaveManagerTest, ItemLeavesBelowXZeroAndWaitsForItsFrame) {
    w.waves.items.assign(2, Item{});
    w.waves.items[0] = Item{};
    w.waves.items[0].x = -1;
    w.waves.items[0].y = 300;
    w.waves.items[0].speed = 3;
    w.waves.items[0].alive = 1;
    w.waves.items[1] = w.waves.items[0];
    w.waves.items[1].x = 400;
    w.waves.items[1].appearFrame = 5;
    w.player.x = 100;
    w.waves.UpdateItems(5, w.player);
    EXPECT_EQ(w.waves.items[0].alive, 0);
    EXPECT_EQ(w.waves.items[0].x, -4);
    EXPECT_EQ(w.waves.items[1].x, 400);  // 5 has not passed 5
    w.waves.UpdateItems(6, w.player);
    EXPECT_EQ(w.waves.items[0].x, -4);
    EXPECT_EQ(w.waves.items[1].x, 397);
    EXPECT_EQ(w.waves.itemTick, 2);
}

// A boss that has just died: its points pending, its explosion a one-frame list.
class BossEndTest : public WaveManagerTest, public ::testing::WithParamInterface<int> {
protected:
    // Sets the boss's state directly instead of playing a fight. Unlike an entry, the boss acts in
    // the update that begins at its appear frame, here the eleventh.
    void SetUp() override {
        AnimFrame f;
        f.width = 20;
        f.height = 20;
        f.source = Rect{0, 0, 20, 20};
        w.explosion.frames.Append(f);
        w.explosion.frames.Rewind();
        w.explosion.display = &w.display;
        w.boss.explosion = &w.explosion;
        w.boss.alive = 0;
        w.boss.scorePending = 1;
        w.boss.scoreValue = 5000;
        w.boss.appearFrame = 10;
        w.boss.isMidBoss = GetParam();
    }
};

// Three phases follow each other: the wait for the boss, its explosion, and 152 frames after it.
// At their end a mid-boss raises swapRequest and a stage boss raises stageClear.
TEST_P(BossEndTest, FlagRisesIn152ndFrameAfterTheExplosion) {
    const bool mid = GetParam() == 1;
    Run(10);
    EXPECT_EQ(w.waves.stageFrame, 10);
    EXPECT_EQ(w.player.score, 0);
    EXPECT_EQ(w.waves.bossFinished, 0);

    w.display.backBuffer->Fill(0);
    w.journal.clear();
    int explosionFrames = 0;
    // The loop measures the explosion and ends with the first update in which the after-boss timer
    // runs. That update is frame 1 of the 152 and is not counted in explosionFrames. The limit of
    // 1000 keeps the test from hanging if the timer never starts.
    for (;;) {
        w.waves.Update();
        ASSERT_EQ(w.player.score, 5000);  // added once, in the first boss frame
        ASSERT_EQ(w.waves.bossFinished, 1);
        if (w.waves.afterBossTimer > 0) {
            break;
        }
        ASSERT_EQ(w.CountPixels(kClearColour), 0);
        ASSERT_LT(++explosionFrames, 1000);
    }
    EXPECT_GT(explosionFrames, 1);
    // Frame 1 of the 152 has run.
    for (int n = 2; n <= 151; ++n) {
        w.waves.Update();
        ASSERT_EQ(w.waves.stageClear, 0) << n;
        ASSERT_EQ(w.waves.swapRequest, 0) << n;
    }
    EXPECT_EQ(w.Count(SoundCall::kStop, 14), 0);
    w.waves.Update();
    EXPECT_EQ(w.waves.stageClear, mid ? 0 : 1);
    EXPECT_EQ(w.waves.swapRequest, mid ? 1 : 0);
    EXPECT_EQ(w.waves.afterBossTimer, 152);
    // Only a stage boss gets the clear picture and sound 14, which is asked for in each of the 152
    // frames and stopped once, in the last.
    EXPECT_EQ(w.Count(SoundCall::kPlay, 14), mid ? 0 : 152);
    EXPECT_EQ(w.Count(SoundCall::kStop, 14), mid ? 0 : 1);
    EXPECT_EQ(w.CountPixels(kClearColour), mid ? 0 : kScreenWidth * kScreenHeight);
    EXPECT_EQ(w.player.score, 5000);
    // A mid-boss holds the stage clock one past its appear frame.
    if (mid) {
        EXPECT_EQ(w.waves.stageFrame, 11);
    } else {
        // For a stage boss the clock keeps running: 10 updates before it, explosionFrames during
        // the explosion and 1 + 150 + 1 = 152 after it.
        EXPECT_EQ(w.waves.stageFrame, 10 + explosionFrames + 152);
    }
}

INSTANTIATE_TEST_SUITE_P(StageAndMidBoss, BossEndTest, ::testing::Values(0, 1));

TEST_F(WaveManagerTest, EnemiesStampOnceJoinedAndNotAfterTheBossDied) {
    const MaskBytes mask = testing::MaskOf({1});
    for (int spawn : {0, 1}) {
        WaveEntry entry;
        entry.spawnFrame = spawn;
        entry.enemy.x = 104 + 102 * spawn;
        entry.enemy.y = 100;
        entry.enemy.frame.width = 8;
        entry.enemy.frame.maskColumns = 1;
        entry.enemy.frame.maskRows = 1;
        entry.enemy.frame.mask = mask;
        w.waves.entries.push_back(entry);
    }
    auto stamped = [&](int x) {
        const int left = x - 4;
        // The grid is stored column by column in cells of 8 pixels, with row 0 at the top. For x
        // 104 this is column 100 / 8 = 12 and row 60 - 12 - 1 = 47; for x 206 it is column 202 / 8
        // = 25.
        return w.player.obstacleGrid[(left / 8) * kGridRows + (60 - 100 / 8 - 1)] == 1;
    };
    w.waves.stageFrame = 1;
    w.waves.StampEnemies();
    EXPECT_TRUE(stamped(104));
    EXPECT_FALSE(stamped(206));
    w.waves.stageFrame = 2;
    w.waves.StampEnemies();
    EXPECT_TRUE(stamped(206));
    // Marks from the earlier calls are wiped first, since they would otherwise hide that a
    // finished boss stops the stamping.
    w.player.obstacleGrid.fill(0);
    w.waves.bossFinished = 1;
    w.waves.StampEnemies();
    EXPECT_FALSE(stamped(104));
    EXPECT_FALSE(stamped(206));
}

// The counters and flags get nonzero values first, so that one missed by Reset is noticed. Reset
// clears the state but must leave the player and boss pointers in place.
TEST_F(WaveManagerTest, ResetReturnsToTheConstructedStateKeepingReferences) {
    w.SetPattern(0, {{400, 200}, {100, 200}});
    w.AddEntry(0, 0, 0, 2);
    w.waves.items.assign(3, Item{});
    w.waves.itemCount = 3;
    w.waves.stage = 2;
    w.waves.stageFrame = 77;
    w.waves.itemTick = 5;
    w.waves.afterBossTimer = 9;
    w.waves.swapRequest = 1;
    w.waves.stageClear = 1;
    w.waves.bossFinished = 1;
    w.waves.Reset();
    EXPECT_TRUE(w.waves.entries.empty());
    EXPECT_TRUE(w.waves.items.empty());
    EXPECT_EQ(w.waves.entryCount, 0);
    EXPECT_EQ(w.waves.itemCount, 0);
    for (int v : {w.waves.stage, w.waves.stageFrame, w.waves.itemTick, w.waves.afterBossTimer,
                  w.waves.swapRequest, w.waves.stageClear, w.waves.bossFinished}) {
        EXPECT_EQ(v, 0);
    }
    for (const Enemy& k : w.waves.kinds) {
        EXPECT_EQ(k.active, 0);
        EXPECT_TRUE(k.animations[0].Empty());
        EXPECT_EQ(k.frames, nullptr);
    }
    for (const StepList& p : w.waves.patterns) {
        EXPECT_TRUE(p.Empty());
    }
    EXPECT_EQ(w.waves.player, &w.player);
    EXPECT_EQ(w.waves.boss, &w.boss);
    // The kinds' own lists are untouched.
    EXPECT_FALSE(w.kinds[0].animations[0].Empty());

    WaveManager fresh;
    for (const Enemy& k : fresh.kinds) {
        EXPECT_EQ(k.active, 0);
    }
}

}  // namespace
}  // namespace orbelune::test
