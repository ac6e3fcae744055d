/*
 * Drives a boss update by update and checks where it stands, which frame it shows, what it fires
 * and when it loses energy. The fixture connects the boss to a display, a player, a random source
 * with a fixed seed and a sound bank that records its calls in a journal. Tests then overwrite the
 * boss's public state to reach a case directly. The expected numbers count updates and animation
 * ticks, so they depend on the delays and speeds chosen in SetUp.
 */
#include "boss/Boss.h"

#include <gtest/gtest.h>

#include <vector>

#include "boss/Random.h"
#include "gfx/AnimatedEffect.h"
#include "player/Player.h"
#include "sound/SoundBank.h"

namespace orbelune {
namespace {

constexpr int kMove = 0;
constexpr int kFast = 1;
constexpr int kAttack = 2;
constexpr int kHit = 3;

// A boss wired to its own objects, with frames told apart by source.left:
// move 0..3 (100..103), fast 10..11, attack 20..29, hit 30..31.
class BossTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.Init(640, 480, 16);
        soundBank.journal = &journal;
        random.fixedSeed = 7;
        boss.display = &display;
        boss.soundBank = &soundBank;
        boss.player = &player;
        boss.random = &random;
        boss.explosion = &explosion;
        explosion.display = &display;

        // The runs land in boss.frames in call order: move takes indexes 0 to 3, fast 4 and 5,
        // attack 6 to 15, hit 16 and 17. Tests rely on boss.frames[0] being a 100 x 80 frame.
        AddRun(kMove, 100, 4);
        AddRun(kFast, 10, 2);
        AddRun(kAttack, 20, 10);
        AddRun(kHit, 30, 2);
        boss.moveList = kMove;
        boss.fastList = kFast;
        boss.attackList = kAttack;
        boss.hitList = kHit;
        // An animation plays on from its list's cursor, so each list has to stand at its first
        // frame; the first attack tick is expected to show 20.
        for (FrameList& list : boss.animations) {
            list.Rewind();
        }

        boss.speed = 8;
        // With 3 the animation ticks on every fifth update, so the seventh tick is update 35.
        // Tests that set -1 get a tick on every update.
        boss.frameDelay = 3;
        boss.attackPeriod = 20;
        boss.fireTick = 6;
        boss.energy = 15;

        Shot t;
        t.alive = 1;
        t.display = &display;
        t.damage = 2;
        t.speed = 6;
        t.slot = 7;
        t.source = Rect{0, 0, 12, 8};
        t.hitSlot = 8;
        t.hitSource = Rect{10, 4, 41, 33};
        boss.SetShotTemplate(t);

        // The ship far away, so that boss shots miss it unless a test says otherwise.
        player.x = 100;
        player.y = 2000;
    }

    // frameCount has to grow before AddFrame is called, because AddFrame ignores an index that is
    // not below it. source.left carries tag + k, so the seventh attack frame is 20 + 6 = 26.
    void AddRun(int list, int tag, int n) {
        for (int k = 0; k < n; ++k) {
            AnimFrame f;
            f.width = 100;
            f.height = 80;
            f.source = Rect{tag + k, 0, tag + k + 100, 80};
            boss.frames.push_back(f);
            boss.frameCount = static_cast<int>(boss.frames.size());
            boss.AddFrame(boss.frameCount - 1, list);
        }
    }

    // The boss's path shares its items with the list kept in owned. The reference is used only
    // within this call, since a later emplace_back may move the vector's elements. Rewinding first
    // makes the path begin at its first point.
    void AddPath(std::vector<std::pair<int, int>> points) {
        StepList& list = owned.emplace_back();
        for (auto [px, py] : points) {
            list.Append(px, py);
        }
        list.Rewind();
        boss.AddPath(list);
    }

    // One of the player's shots at (sx, sy), 10 x 10.
    void PlayerShot(int i, int sx, int sy, int damage) {
        Shot& s = player.shots[i];
        s = Shot{};
        s.alive = 1;
        s.x = sx;
        s.y = sy;
        s.damage = damage;
        s.source = Rect{0, 0, 10, 10};
        if (player.shotCount < i + 1) {
            player.shotCount = i + 1;
        }
    }

    // The shot spans x - 5 to x + 5, inside the 50 pixel wide hit box of a 100 pixel frame. The
    // boss must already show such a frame: with an empty one a shot this narrow misses.
    void ShootBoss(int damage) {
        player.shotCount = 0;
        PlayerShot(0, boss.x - 5, boss.y + 5, damage);
        boss.TakeHits(player);
    }

    int Count(SoundCall call) const {
        int n = 0;
        for (const SoundCall& c : journal) {
            n += c == call;
        }
        return n;
    }

    Display display;
    SoundBank soundBank;
    std::vector<SoundCall> journal;
    Player player;
    Random random;
    AnimatedEffect explosion;
    // Declared after the objects SetUp points it to, so it is destroyed before them.
    Boss boss;
    std::vector<StepList> owned;
};

TEST_F(BossTest, ConstructionAndResetGiveTheStartValues) {
    Boss fresh;
    EXPECT_EQ(fresh.x, 600);
    EXPECT_EQ(fresh.y, 0);
    EXPECT_EQ(fresh.alive, 1);
    EXPECT_EQ(fresh.energy, 100);
    EXPECT_EQ(fresh.pathStartPending, 1);

    boss.attackTick = 4;
    boss.shotCount = 3;
    boss.x = 5;
    boss.alive = 0;
    boss.Reset();
    EXPECT_EQ(boss.x, 600);
    EXPECT_EQ(boss.alive, 1);
    EXPECT_EQ(boss.shotCount, 0);
    EXPECT_EQ(boss.pathCount, 0);
    EXPECT_EQ(boss.attackTick, 4) << "Reset leaves attackTick alone";

    boss.Clear();
    EXPECT_EQ(boss.frameCount, 0);
    EXPECT_TRUE(boss.frames.empty());
    EXPECT_TRUE(boss.animations[kAttack].Empty());
    EXPECT_EQ(boss.energy, 0);
    EXPECT_EQ(boss.attackTick, 0);
    EXPECT_EQ(boss.display, &display) << "references are kept";
}

TEST_F(BossTest, AddPathKeepsTenAndAddFrameIgnoresFramesTheArrayLacks) {
    for (int i = 0; i < 11; ++i) {
        AddPath({{i, i}, {i + 1, i}});
    }
    EXPECT_EQ(boss.pathCount, 10);
    EXPECT_TRUE(boss.paths[9].SharesItemsWith(owned[9]));

    FrameList& list = boss.animations[5];
    // Valid frame indexes end at frameCount - 1 and list numbers at 9. List 5 is used because
    // SetUp leaves it empty, so anything wrongly added would show.
    boss.AddFrame(boss.frameCount, 5);
    boss.AddFrame(-1, 5);
    boss.AddFrame(0, 10);
    boss.AddFrame(0, -1);
    EXPECT_TRUE(list.Empty());
    boss.AddFrame(1, 5);
    ASSERT_FALSE(list.Empty());
    EXPECT_EQ(list.Items()[0].source.left, 101);
}

// A fresh boss opens with an attack on its first update, before it stands on its path; the
// first tick (fifth update with frameDelay 3) shows the first attack frame and the volley comes
// on the tick on which attackTick is fireTick (the seventh).
TEST_F(BossTest, FirstAttackPlaysWholeAnimationAndFiresOnFireTick) {
    AddPath({{600, 200}, {500, 200}});
    boss.Update();
    EXPECT_EQ(boss.attacking, 1);
    EXPECT_EQ(boss.x, 600);
    // y starts at 0, so 200 shows that the first update has already put the boss at the height of
    // the path's first point.
    EXPECT_EQ(boss.y, 200);

    for (int u = 2; u <= 4; ++u) {
        boss.Update();
    }
    EXPECT_EQ(boss.frame.source, Rect{}) << "nothing to show before the first tick";
    boss.Update();
    EXPECT_EQ(boss.frame.source.left, 20);

    for (int u = 6; u <= 34; ++u) {
        boss.Update();
    }
    EXPECT_EQ(boss.frame.source.left, 25);
    EXPECT_EQ(boss.shotCount, 0);
    // Emptied so that the comparison below sees this one update: a single stop and play for the
    // volley, not a pair for each of its two shots.
    journal.clear();
    boss.Update();  // the seventh tick
    EXPECT_EQ(boss.frame.source.left, 26);
    EXPECT_EQ(boss.shotCount, 2);
    EXPECT_EQ(journal, (std::vector<SoundCall>{{SoundCall::kStop, 5}, {SoundCall::kPlay, 5}}));
    EXPECT_EQ(boss.x, 600) << "the boss stands still while it attacks";

    for (int u = 36; u <= 54; ++u) {
        boss.Update();
    }
    EXPECT_EQ(boss.attacking, 1);
    EXPECT_EQ(boss.frame.source.left, 29);
    boss.Update();  // the eleventh tick finds the attack list at its end
    EXPECT_EQ(boss.attacking, 0);
    EXPECT_EQ(boss.attackTick, 0);
    EXPECT_EQ(boss.attackClock, 0);
    boss.Update();
    EXPECT_EQ(boss.attackClock, 1) << "the clock runs again inside the band";
    EXPECT_EQ(boss.x, 593);
}

TEST_F(BossTest, OutsideTheBandItAttacksAgainAsSoonAsAnAttackEnds) {
    // Height 20 lies outside the band, so no waiting time is counted between attacks; at 200, in
    // the test above, attackClock has to run first.
    AddPath({{600, 20}, {590, 20}});
    boss.frameDelay = -1;  // a tick on every update
    boss.Update();
    ASSERT_EQ(boss.attacking, 1);
    // The first update has already shown frame 20. The next nine show 21 to 29, and the tenth
    // finds the list at its end.
    for (int u = 0; u < 10; ++u) {
        boss.Update();
    }
    EXPECT_EQ(boss.attacking, 0);
    boss.Update();
    EXPECT_EQ(boss.attacking, 1);
    EXPECT_EQ(boss.attackClock, 0);
}

TEST_F(BossTest, DamageIsTakenWhenTheHitAnimationEndsAndEnergyZeroStillLives) {
    AddPath({{200, 100}, {200, 300}});
    boss.x = 200;  // left of 300: no attack starts
    boss.frameDelay = -1;
    boss.Update();
    // Energy starts at 15, so hit 15 leaves 0 and the boss lives on. Hit 16 takes it to -1, and
    // that is what kills it.
    for (int hit = 1; hit <= 16; ++hit) {
        ShootBoss(1);
        ASSERT_EQ(boss.hitReacting, 1);
        journal.clear();
        const int energyBefore = boss.energy;
        // The two hit frames take one update each; the third update finds the end of the list and
        // subtracts the pending damage.
        boss.Update();
        boss.Update();
        EXPECT_EQ(boss.energy, energyBefore) << "hit " << hit << ": not while the animation plays";
        boss.Update();
        ASSERT_EQ(boss.hitReacting, 0) << "hit " << hit;
        EXPECT_EQ(boss.energy, 15 - hit);
        if (hit < 16) {
            EXPECT_EQ(boss.alive, 1) << "hit " << hit;
        }
    }
    EXPECT_EQ(boss.alive, 0);
    EXPECT_EQ(boss.scorePending, 1);
    EXPECT_EQ(journal, (std::vector<SoundCall>{{SoundCall::kStop, 6},
                                               {SoundCall::kPlay, 6},
                                               {SoundCall::kStop, 8},
                                               {SoundCall::kPlay, 8}}));
}

TEST_F(BossTest, ShotsAreAbsorbedWithoutDamageWhenBusyOrOffPathZero) {
    struct Case {
        const char* what;
        int attacking, hitReacting, pathIndex;
    };
    const Case cases[] = {
        {"attacking", 1, 0, 0}, {"reacting", 0, 1, 0}, {"path 1", 0, 0, 1}, {"free", 0, 0, 0}};
    boss.frame = boss.frames[0];
    boss.x = 300;
    boss.y = 200;
    // A shot is used up in all four cases, but only the free one stores its damage and starts a
    // reaction. The reacting case merely keeps the flag it was given.
    for (const Case& c : cases) {
        boss.attacking = c.attacking;
        boss.hitReacting = c.hitReacting;
        boss.pathIndex = c.pathIndex;
        boss.pendingDamage = 0;
        ShootBoss(4);
        EXPECT_EQ(player.shots[0].alive, 0) << c.what;
        const bool free = !c.attacking && !c.hitReacting && c.pathIndex == 0;
        EXPECT_EQ(boss.pendingDamage, free ? 4 : 0) << c.what;
        EXPECT_EQ(boss.hitReacting, free || c.hitReacting ? 1 : 0) << c.what;
    }
}

TEST_F(BossTest, TwoShotsInOneFrameAreBothUsedUpAndOneHitCounts) {
    boss.frame = boss.frames[0];
    boss.x = 300;
    boss.y = 200;
    PlayerShot(0, 295, 205, 3);
    PlayerShot(1, 300, 210, 5);
    PlayerShot(2, 500, 210, 7);  // misses
    // The first shot starts the reaction, so the second meets a boss that is already reacting and
    // is absorbed: 3 is pending, not 8.
    boss.TakeHits(player);
    EXPECT_EQ(player.shots[0].alive, 0);
    EXPECT_EQ(player.shots[1].alive, 0);
    EXPECT_EQ(player.shots[2].alive, 1);
    EXPECT_EQ(boss.pendingDamage, 3);
}

TEST_F(BossTest, HitBoxIsFiftyPixelsNarrowerThanTheFrame) {
    boss.x = 300;
    boss.y = 200;
    boss.frame = boss.frames[0];  // width 100: half 25
    struct Case {
        int sx, sy, w;
        bool hit;
    };
    // The box runs from 275 to 325 across and from 200 to 280 in height, and touching edges do not
    // count. A shot 10 wide at 266 ends at 276 and hits; at 265 it ends at 275 and misses.
    const Case cases[] = {{324, 210, 10, true},  {325, 210, 10, false}, {266, 210, 10, true},
                          {265, 210, 10, false}, {300, 279, 10, true},  {300, 280, 10, false},
                          {300, 190, 10, false}, {300, 191, 10, true}};
    for (const Case& c : cases) {
        boss.hitReacting = 0;
        player.shotCount = 0;
        PlayerShot(0, c.sx, c.sy, 1);
        player.shots[0].source = Rect{0, 0, c.w, 10};
        boss.TakeHits(player);
        EXPECT_EQ(player.shots[0].alive == 0, c.hit) << c.sx << "," << c.sy;
    }
    // An empty frame (half -25) is touched only by a shot wider than 50 pixels.
    boss.frame = AnimFrame{};
    // A half width of -25 puts the box's left edge at 325 and its right edge at 275. A shot 52
    // wide spans 274 to 326 and crosses both; one 50 wide spans 275 to 325 and only touches them.
    for (int w : {50, 52}) {
        boss.hitReacting = 0;
        player.shotCount = 0;
        PlayerShot(0, 300 - w / 2, 195, 1);
        player.shots[0].source = Rect{0, 0, w, 10};
        boss.TakeHits(player);
        EXPECT_EQ(player.shots[0].alive == 0, w > 50) << w;
    }
}

TEST_F(BossTest, VolleysByFirePattern) {
    struct Case {
        int pattern;
        std::vector<int> targets;
    };
    boss.frame = boss.frames[0];  // 100 x 80
    boss.x = 400;
    boss.y = 100;
    const int level = 100 + 40;
    // Targets are listed in the order the shots are made, which decides which of them is lost when
    // room runs out.
    const Case cases[] = {{0, {level, 0}}, {1, {level, 0, 480}}, {2, {level}}, {3, {}}};
    for (const Case& c : cases) {
        boss.shotCount = 0;
        boss.firePattern = c.pattern;
        boss.Fire();
        ASSERT_EQ(boss.shotCount, static_cast<int>(c.targets.size())) << c.pattern;
        for (int i = 0; i < boss.shotCount; ++i) {
            const Shot& s = boss.shots[i];
            EXPECT_EQ(s.targetY, c.targets[i]) << c.pattern << " shot " << i;
            EXPECT_EQ(s.targetX, -200);
            EXPECT_EQ(s.x, 300) << "a full frame width left of the centre";
            EXPECT_EQ(s.originX, 300);
            EXPECT_EQ(s.y, level);
            EXPECT_EQ(s.originY, level);
            EXPECT_EQ(s.damage, 2);
            EXPECT_EQ(s.source, (Rect{0, 0, 12, 8}));
        }
    }
}

TEST_F(BossTest, VolleyMakesOnlyTheShotsThatFit) {
    boss.frame = boss.frames[0];
    boss.firePattern = 1;
    boss.shotCount = 98;
    boss.Fire();
    EXPECT_EQ(boss.shotCount, 100);
    EXPECT_EQ(boss.shots[99].targetY, 0) << "straight and down made, up left out";
    boss.Fire();
    EXPECT_EQ(boss.shotCount, 100);
}

TEST_F(BossTest, StepAlongMovesNMinusOnePixelsAndArrivesWithinFourN) {
    struct Case {
        const char* what;
        int x, y, lineError;
        int fx, fy, tx, ty, n;
        int ex, ey, eError;
        bool going;
    };
    // The longer axis moves n - 1 pixels, and each step adds the shorter distance to lineError.
    // Starting at 95 towards (100, 10), the first step makes 105, so y moves and 5 is left; six
    // more steps give 65. If y is the longer or equal axis, the error is compared with 0: towards
    // (10, 100) the first 10 moves x and leaves -90, and six more steps give -30.
    const Case cases[] = {
        {"x-major", 0, 0, 0, 0, 0, 100, 10, 8, 7, 0, 70, true},
        {"x-major carries the error", 0, 0, 95, 0, 0, 100, 10, 8, 7, 1, 65, true},
        {"45 degrees is y-major", 0, 0, 0, 0, 0, 50, 50, 8, 7, 7, 0, true},
        {"y-major compares with 0", 0, 0, 0, 0, 0, 10, 100, 8, 1, 7, -30, true},
        {"leftwards and down", 500, 300, 0, 500, 300, 0, 250, 16, 485, 299, 250, true},
        {"degenerate steps up", 100, 100, 0, 5, 5, 5, 5, 8, 100, 107, 0, true},
        {"arrives within 32", 90, 5, 0, 0, 0, 100, 10, 8, 97, 5, 70, false},
        {"32 away is not there", 61, 0, 0, 0, 0, 100, 10, 8, 68, 0, 70, true},
        {"speed 16 within 64", 50, 0, 0, 0, 0, 100, 10, 16, 65, 1, 50, false},
    };
    for (const Case& c : cases) {
        boss.x = c.x;
        boss.y = c.y;
        boss.lineError = c.lineError;
        // Arrival is judged after the move. From 90 the boss reaches 97, only 3 short, and has
        // arrived; from 61 it reaches 68, exactly 4 * 8 = 32 short, and goes on.
        const bool going = boss.StepAlong(c.fx, c.fy, c.tx, c.ty, c.n);
        EXPECT_EQ(boss.x, c.ex) << c.what;
        EXPECT_EQ(boss.y, c.ey) << c.what;
        EXPECT_EQ(boss.lineError, c.eError) << c.what;
        EXPECT_EQ(going, c.going) << c.what;
    }
}

TEST_F(BossTest, SpeedEightOnPathZeroAndSixteenFromTheFrameAfterAPathChange) {
    // Find a seed whose first draw picks path 1 of two.
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe;
        probe.Seed(seed);
        if (probe.Next() % 2 == 1) {
            random.fixedSeed = seed;
            break;
        }
    }
    // The points are only 10 apart, so the first move, 200 + 7, already ends within arrival range
    // and forces the draw of a new path.
    AddPath({{200, 100}, {210, 100}});
    AddPath({{1000, 100}, {1200, 100}});
    boss.x = 200;
    boss.Update();
    EXPECT_EQ(boss.x, 207);
    EXPECT_EQ(boss.pathIndex, 1) << "arrived within 32 and drew path 1";
    EXPECT_EQ(boss.speed, 16);
    // The way to the new path starts where the boss stands, not at the end of the old path, and
    // leads to the new path's first point.
    EXPECT_EQ(boss.fromX, 207);
    EXPECT_EQ(boss.toX, 1000);
    boss.Update();
    EXPECT_EQ(boss.x, 222);
}

TEST_F(BossTest, BossWithoutPathsOrListsStaysWhereItIs) {
    boss.x = 200;
    boss.y = 150;
    // None of these numbers names a list in the table, so each has to behave like an empty list.
    boss.moveList = 42;
    boss.fastList = -3;
    boss.attackList = 10;
    boss.hitList = -1;
    boss.frameDelay = -1;
    for (int u = 0; u < 30; ++u) {
        boss.Update();
    }
    EXPECT_EQ(boss.x, 200);
    EXPECT_EQ(boss.y, 150);

    // With a hit list that names nothing the reaction ends, with the damage, on its first tick.
    boss.frame = boss.frames[0];
    ShootBoss(1);
    const int before = boss.energy;
    boss.Update();
    EXPECT_EQ(boss.hitReacting, 0);
    EXPECT_EQ(boss.energy, before - 1);
}

TEST_F(BossTest, ShotThatHitsTheShipIsRemovedAndTheOthersKeepTheirOrder) {
    player.x = 300;
    player.y = 100;
    for (int i = 0; i < 3; ++i) {
        Shot& s = boss.shots[i];
        s = boss.shotTemplate;
        s.x = s.originX = i == 1 ? 290 : 500 + i;
        s.y = s.originY = i == 1 ? 120 : 300;
        s.targetX = -200;
        s.targetY = s.y;
    }
    boss.shotCount = 3;
    boss.UpdateShots();
    EXPECT_EQ(player.inPlay, 0);
    EXPECT_EQ(player.damage, 2);
    ASSERT_EQ(boss.shotCount, 2);
    // Speed 6 moves a shot 5 pixels. The former shot 2 now stands at index 1 and has still made
    // its move, so removing the one before it did not skip it.
    EXPECT_EQ(boss.shots[0].x, 500 - 5);
    EXPECT_EQ(boss.shots[1].x, 502 - 5);
}

TEST_F(BossTest, ExplodePlaysSoundEightOnEveryStepAndStopsItAtTheEnd) {
    // No explosion frames: the tenth step finds none.
    for (int step = 1; step <= 9; ++step) {
        EXPECT_TRUE(boss.Explode()) << step;
    }
    EXPECT_EQ(Count({SoundCall::kStop, 8}), 0);
    EXPECT_FALSE(boss.Explode());
    EXPECT_EQ(Count({SoundCall::kPlay, 8}), 10);
    EXPECT_EQ(journal.back(), (SoundCall{SoundCall::kStop, 8}));
}

}  // namespace
}  // namespace orbelune
