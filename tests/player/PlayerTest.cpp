/*
 * Drives a Player directly through its fields and methods, with no game loop around it. A test
 * gives it frames, calls Start and usually NewGame, then feeds it commands, damage or occupied
 * grid cells and steps it with Update. Results are read from the player's own fields, from a
 * journal of sound calls and from single pixels of the back buffer. The order matters: frames come
 * before Start, because Start works out the ship's grid cell from the frame's size. A hit is the
 * state with inPlay at 0 and damage set, whether an obstacle test or the test itself put it there,
 * and Update leads out of it.
 */
#include "player/Player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "data/MaskFixture.h"
#include "game/GameMode.h"
#include "game/Keyboard.h"
#include "platform/input/KeySnapshot.h"
#include "sound/SoundBank.h"

namespace orbelune {
namespace {

// Differs from the 0 of a cleared buffer and from the 0x0777 of the other frames, so one pixel
// tells which picture was drawn, if any.
constexpr std::uint16_t kShipPixel = 0x4321;

// 25 ship frames 40 wide and 50 high; frame 16 is 64 high, frame 24 is the shot picture and
// frame 8 carries a 2 x 2 mask.
void GiveFrames(Player& p, std::vector<std::uint8_t> mask8 = {1, 1, 1, 1}, int maskColumns = 2,
                int maskRows = 2) {
    // The mask size parameters reach every frame but frame 8, which is set to 2 x 2 below whatever
    // the caller passes. Only frame 8 gets mask bytes.
    p.frames.assign(25, AnimFrame{});
    for (AnimFrame& f : p.frames) {
        f.width = 40;
        f.height = 50;
        f.source = {0, 0, 40, 50};
        f.maskColumns = maskColumns;
        f.maskRows = maskRows;
    }
    // An eighth of 64 is 8, while an eighth of the usual 50 would be 6, so the launch height shows
    // which frame was measured.
    p.frames[16].height = 64;
    p.frames[24].source = {1, 2, 17, 10};
    p.frames[8].mask = testing::MaskOf(mask8);
    p.frames[8].maskColumns = 2;
    p.frames[8].maskRows = 2;
    p.frameCount = 25;
}

// The key stays down throughout. The poll comes before the update, so a command counts in the same
// frame: the one of frame 1 launches in the 14th update, and the poll of frame 15 starts the next
// at once. That gives 14, 28 and 42 with no idle frame between.
TEST(PlayerFire, HeldSpaceLaunchesEveryFourteenFrames) {
    Player player;
    GiveFrames(player);
    std::vector<SoundCall> calls;
    SoundBank sound;
    sound.journal = &calls;
    player.soundBank = &sound;
    player.Start(8, 100, 100);
    player.NewGame();

    KeySnapshot keys;
    keys.keys[scan::kSpace] = 0x80;
    Keyboard keyboard;
    ASSERT_TRUE(keyboard.Init(&keys));
    GameMode mode;
    int gameOver = 0;
    std::vector<int> launchFrames;
    for (int frame = 1; frame <= 42; ++frame) {
        const int before = player.shotCount;
        keyboard.Poll(player, mode);
        player.Update(gameOver);
        if (player.shotCount > before) {
            launchFrames.push_back(frame);
        }
    }
    EXPECT_EQ(launchFrames, (std::vector<int>{14, 28, 42}));
    const std::vector<SoundCall> fire = {{SoundCall::kStop, 0}, {SoundCall::kPlay, 0}};
    // Each launch stops sound 0 before playing it again, so three launches leave three such pairs.
    std::vector<SoundCall> expected;
    for (int i = 0; i < 3; ++i) {
        expected.insert(expected.end(), fire.begin(), fire.end());
    }
    EXPECT_EQ(calls, expected);
    // Half the neutral frame's width right of the centre, an eighth of frame 16's height up.
    EXPECT_EQ(player.shots[0].x, 120);
    // 100 + 64 / 8 = 108; y grows upwards.
    EXPECT_EQ(player.shots[0].y, 108);
    EXPECT_EQ(player.shots[0].source, (Rect{1, 2, 17, 10}));
    EXPECT_EQ(player.shots[0].hitSource, (Rect{10, 4, 41, 33}));
    EXPECT_EQ(player.shots[0].speed, 8);
    EXPECT_EQ(player.shots[0].hitSlot, 8);
}

TEST(PlayerFire, ThirtyOneShotsAtMostButTheSoundStillPlays) {
    Player player;
    GiveFrames(player);
    std::vector<SoundCall> calls;
    SoundBank sound;
    sound.journal = &calls;
    player.soundBank = &sound;
    player.Start(8, 100, 100);
    player.NewGame();
    // Fire called directly adds a shot without a sound. The single stop and play expected below
    // therefore belong to the command and its 14 updates.
    for (int i = 0; i < 40; ++i) {
        player.Fire(10, 20);
    }
    EXPECT_EQ(player.shotCount, 31);

    int gameOver = 0;
    player.Command(9);
    for (int i = 0; i < 14; ++i) {
        player.Update(gameOver);
    }
    EXPECT_EQ(player.fireReady, 1);
    // The animation ran to its end and the player is ready to fire again, but the full list took
    // no further shot.
    EXPECT_EQ(player.shotCount, 31);
    EXPECT_EQ(calls, (std::vector<SoundCall>{{SoundCall::kStop, 0}, {SoundCall::kPlay, 0}}));

    player.shotCount = -3;  // a count below 1 starts over at 0
    player.Fire(10, 20);
    EXPECT_EQ(player.shotCount, 1);
}

// The first values are the state before the hit; the last three are expected after the 41st
// update.
struct HitCase {
    const char* name;
    int energy, lives;
    int firstDamage;
    int secondDamage;  // 0: no second hit
    bool invincible;
    int energyAfter, livesAfter, gameOver;
};

class PlayerHitState : public ::testing::TestWithParam<HitCase> {};

// The hit lasts 41 updates. During the first 40 the energy stays as it was and the ship blinks,
// drawn in every third update; the last one subtracts the damage, settles lives and game over, and
// puts the player back in play.
TEST_P(PlayerHitState, FortyOneUpdatesThenTheBookkeeping) {
    const HitCase& c = GetParam();
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    // Frame 8 is the left half of the sheet, every other frame the right half.
    auto pic = std::make_unique<Surface>(80, 50);
    // The whole sheet gets the pose colour first, then the left 40 columns are painted over with
    // the ship colour.
    pic->Fill(0x0777);
    for (int r = 0; r < 50; ++r) {
        for (int col = 0; col < 40; ++col) {
            pic->SetPixel(col, r, kShipPixel);
        }
    }
    display.PutSlot(0, std::move(pic), 0xFFFF);
    std::vector<SoundCall> calls;
    SoundBank sound;
    sound.journal = &calls;

    Player player;
    GiveFrames(player);
    for (AnimFrame& f : player.frames) {
        f.source = {40, 0, 80, 50};
    }
    player.frames[8].source = {0, 0, 40, 50};
    player.display = &display;
    player.soundBank = &sound;
    // The pose is frame 5, which draws from the right half. Any 0x0777 on the screen thus means
    // the pose was drawn instead of frame 8.
    player.Start(5, 100, 100);
    player.NewGame();
    player.energy = c.energy;
    player.lives = c.lives;
    player.invincible = c.invincible;
    player.inPlay = 0;
    player.damage = c.firstDamage;

    int gameOver = 0;
    std::vector<int> drawnAt;
    for (int update = 0; update < 41; ++update) {
        // A second hit halfway replaces the damage but does not start the count again: the whole
        // still ends with update 41, and the journal holds one sound.
        if (update == 20 && c.secondDamage != 0) {
            player.inPlay = 0;
            player.damage = c.secondDamage;
        }
        // Cleared each time, so an update that draws nothing reads as 0 and not as the picture of
        // the update before.
        display.backBuffer->Fill(0);
        player.Update(gameOver);
        // y 100 is screen row 380, the ship's lower edge; 25 rows higher is the middle of its 50
        // rows, and column 100 is its centre.
        const std::uint16_t shown = display.backBuffer->Pixel(100, 480 - 100 - 25);
        ASSERT_NE(shown, 0x0777) << "the pose frame was drawn in the hit state";
        if (shown == kShipPixel) {
            drawnAt.push_back(update);
        }
        // Update 40 is the 41st, where the bookkeeping happens, so it is left out of this check.
        if (update < 40) {
            ASSERT_EQ(player.inPlay, 0) << update;
            ASSERT_EQ(player.energy, c.energy);
        }
    }
    EXPECT_EQ(player.inPlay, 1);
    EXPECT_EQ(player.hitTimer, 0);
    EXPECT_EQ(player.fireReady, 1);
    EXPECT_EQ(player.energy, c.energyAfter);
    EXPECT_EQ(player.lives, c.livesAfter);
    EXPECT_EQ(gameOver, c.gameOver);
    EXPECT_EQ(calls, (std::vector<SoundCall>{{SoundCall::kPlay, 4}}));
    std::vector<int> everyThird;
    // 0, 3, ... 39 are 14 drawings.
    for (int t = 0; t <= 39; t += 3) {
        everyThird.push_back(t);
    }
    EXPECT_EQ(drawnAt, everyThird);
}

// Energy 1 less 1 reaches 0, which costs a life and refills the energy to 10. With 2 less 5 the 3
// points beyond zero are dropped and still only one life goes. Lives may stand at 0 with the game
// going on; the step to -1 sets gameOver. In the case with two hits, 5 less the later damage 1
// gives 4. The names become part of the test names, so they must be unique and use letters, digits
// or underscores only.
INSTANTIATE_TEST_SUITE_P(
    Hits, PlayerHitState,
    ::testing::Values(HitCase{"OnePoint", 10, 5, 1, 0, false, 9, 5, 0},
                      HitCase{"LifeLostAtEnergyOne", 1, 5, 1, 0, false, 10, 4, 0},
                      HitCase{"LastLifeIsStillPlayable", 1, 1, 1, 0, false, 10, 0, 0},
                      HitCase{"GameOverAtMinusOne", 1, 0, 1, 0, false, 10, -1, 1},
                      HitCase{"OnlyTheLastHitCounts", 5, 3, 3, 1, false, 4, 3, 0},
                      HitCase{"DamagePastZeroCostsOneLife", 2, 3, 5, 0, false, 10, 2, 0},
                      HitCase{"InvinciblePaysNothing", 1, 0, 3, 2, true, 1, 0, 0}),
    [](const auto& test) { return std::string(test.param.name); });

// The hit comes one update after the fire command. The 41 updates that follow are more than the 14
// a launch needs, so an animation that had merely been paused or kept running would have added a
// shot.
TEST(PlayerHitEnd, DropsARunningFireAnimation) {
    Player player;
    GiveFrames(player);
    player.Start(8, 100, 100);
    player.NewGame();
    int gameOver = 0;
    player.Command(9);
    player.Update(gameOver);
    player.inPlay = 0;
    player.damage = 1;
    for (int i = 0; i < 41; ++i) {
        player.Update(gameOver);
    }
    EXPECT_EQ(player.fireReady, 1);
    EXPECT_EQ(player.shotCount, 0);
}

// The work surface is divided into cells of 8 x 8 pixels, and only the pixel at offset (3, 3)
// decides a cell. Both 0 and 0x0001 count as occupied there, while the same values elsewhere in a
// cell go unnoticed.
TEST(PlayerObstacleGrid, SamplesOnePixelPerCell) {
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    display.ClearWork();
    Surface& work = *display.workSurface;
    work.SetPixel(8 * 5 + 3, 8 * 7 + 3, 0);         // cell (5, 7)
    work.SetPixel(8 * 79 + 3, 8 * 59 + 3, 0x0001);  // the last cell
    work.SetPixel(8 * 10, 8 * 10, 0);               // off the sample point of (10, 10)
    work.SetPixel(8 * 20 + 7, 8 * 20 + 3, 0);       // off the sample point of (20, 20)

    Player player;
    player.display = &display;
    player.obstacleGrid.fill(1);  // last frame's contents go
    player.RebuildObstacleGrid();
    std::vector<int> occupied;
    for (int i = 0; i < kGridColumns * kGridRows; ++i) {
        if (player.obstacleGrid[i] != 0) {
            occupied.push_back(i);
        }
    }
    // The grid is stored column by column with 60 rows each: cell (5, 7) is at 307 and the last
    // cell at 4799.
    EXPECT_EQ(occupied, (std::vector<int>{5 * 60 + 7, 79 * 60 + 59}));
}

// The old contents must go even when there is nothing to sample, or the ship would collide with
// obstacles of an earlier frame.
TEST(PlayerObstacleGrid, StaysEmptyWithoutAWorkSurface) {
    Display display;  // never initialised: nothing to lock
    Player player;
    player.display = &display;
    player.obstacleGrid.fill(1);
    player.RebuildObstacleGrid();
    EXPECT_TRUE(std::all_of(player.obstacleGrid.begin(), player.obstacleGrid.end(),
                            [](std::uint8_t b) { return b == 0; }));
}

struct CellCase {
    int x, y, column, row;
};

// The row is (480 - y) / 8, truncated: y 100 gives 380 / 8 = 47 and y 4 gives 59. At y 0 it is 60,
// one past the last grid row, so a cell row is not by itself a valid index.
TEST(PlayerLocateCell, RoundsByTheCentreAndTheBottom) {
    const std::vector<CellCase> cases = {
        {100, 100, 11, 47},  // (100 - 20) / 8 = 10, x not a multiple of 8: + 1
        {96, 96, 9, 48},     // (96 - 20) / 8 = 9 (truncated), multiples of 8: no correction
        {24, 0, 0, 60},     {10, 4, 0, 59},  // (10 - 20) / 8 truncates toward zero to -1, then + 1
        {600, 400, 72, 10},
    };
    for (const CellCase& c : cases) {
        Player player;
        GiveFrames(player);
        // Start alone must locate the cell; no update follows.
        player.Start(8, c.x, c.y);
        EXPECT_EQ(player.cellColumn, c.column) << c.x << "," << c.y;
        EXPECT_EQ(player.cellRow, c.row) << c.x << "," << c.y;
    }
}

// One occupied cell and whether a ship at x, y must collide with it.
struct ObstacleCase {
    const char* name;
    int x, y;
    int gridColumn, gridRow;
    bool hit;
};

class PlayerTestObstacles : public ::testing::TestWithParam<ObstacleCase> {};

// Frame 8 is 40 wide with a 2 x 2 mask: x 24 puts it in grid columns 0..1, y 400 in rows 8..9.
TEST_P(PlayerTestObstacles, GridEdgesAreNotTested) {
    const ObstacleCase& c = GetParam();
    Player player;
    GiveFrames(player);
    player.Start(8, c.x, c.y);
    player.obstacleGrid[c.gridColumn * kGridRows + c.gridRow] = 1;
    // The grid is filled by hand and not rebuilt, which would clear the cell again. A collision
    // only marks the state: inPlay drops to 0 and damage becomes 1, and energy is settled later by
    // Update.
    player.TestObstacles();
    EXPECT_EQ(player.inPlay, c.hit ? 0 : 1);
    EXPECT_EQ(player.damage, c.hit ? 1 : 0);
}

// The columns follow from the cell rule: 644 - 20 = 624, / 8 = 78, and + 1 because 644 is no
// multiple of 8, so 79. For 652 the same steps give 80, and the mask then lies wholly beyond the
// grid, which is why an occupied column 79 does not matter.
INSTANTIATE_TEST_SUITE_P(
    Edges, PlayerTestObstacles,
    ::testing::Values(ObstacleCase{"ColumnZeroNeverTested", 24, 400, 0, 8, false},
                      ObstacleCase{"ColumnOneTested", 24, 400, 1, 9, true},
                      ObstacleCase{"RowAboveTheMaskMisses", 24, 400, 1, 7, false},
                      ObstacleCase{"RowOfTheShipItselfMisses", 24, 400, 1, 10, false},
                      // y 464: cell row 2, mask rows 0..1.
                      ObstacleCase{"RowZeroNeverTested", 100, 464, 11, 0, false},
                      ObstacleCase{"RowOneTested", 100, 464, 11, 1, true},
                      // x 644: cell column 79, mask columns 79..80; x 652: 80..81.
                      ObstacleCase{"LastColumnTested", 644, 400, 79, 9, true},
                      ObstacleCase{"PastTheLastColumnNotTested", 652, 400, 79, 9, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(PlayerTestObstaclesMask, OnlyBytesEqualToOneCountColumnByColumnFromTheTop) {
    // Bytes: column 0 top, column 0 bottom, column 1 top, column 1 bottom.
    struct MaskCase {
        std::vector<std::uint8_t> mask;
        int gridColumn, gridRow;
        bool hit;
    };
    // Byte 1 set means column 0, lower row: with the ship at column 3 and rows 8..9 that is cell
    // (3, 9), and (3, 8) must miss. Byte 2 is the top of column 1, cell (4, 8). A mask of twos
    // never collides, so the test is for 1 and not for nonzero.
    const std::vector<MaskCase> cases = {
        {{0, 1, 0, 0}, 3, 9, true},  {{0, 1, 0, 0}, 3, 8, false}, {{0, 0, 1, 0}, 4, 8, true},
        {{0, 0, 1, 0}, 3, 8, false}, {{2, 2, 2, 2}, 3, 8, false},
    };
    for (const MaskCase& c : cases) {
        Player player;
        GiveFrames(player, c.mask);
        player.Start(8, 48, 400);  // cell column 3, rows 8..9
        player.obstacleGrid[c.gridColumn * kGridRows + c.gridRow] = 1;
        player.TestObstacles();
        EXPECT_EQ(player.inPlay, c.hit ? 0 : 1) << c.gridColumn << "," << c.gridRow;
    }
}

TEST(PlayerTestObstaclesMask, LargerDrawnFrameNeverReadsPastTheShipMask) {
    // The ship mask is 4 bytes of a 16-byte buffer whose other bytes would all collide.
    Player player;
    GiveFrames(player, std::vector<std::uint8_t>(16, 1));
    // Zeros in the four real mask bytes leave ones only behind them, so a collision can come from
    // nowhere but an overrun.
    std::fill(player.frames[8].mask.get(), player.frames[8].mask.get() + 4, 0);
    player.frames[12].maskColumns = 4;
    player.frames[12].maskRows = 4;
    player.Start(8, 100, 200);
    // The drawn frame sets the extent of the walk, 4 x 4 = 16 cells here, while the bytes come
    // from frame 8, which has four. The position is well inside the grid and every cell is
    // occupied, so no edge rule hides a collision.
    player.drawnFrame = 12;
    player.obstacleGrid.fill(1);
    player.TestObstacles();
    EXPECT_EQ(player.inPlay, 1);

    // The first four bytes do count: the walk of the larger frame starts with them.
    player.frames[8].mask[3] = 1;
    player.TestObstacles();
    EXPECT_EQ(player.inPlay, 0);
}

// The slots hold solid pictures, so a stray drawing from either of them would leave a nonzero
// pixel. The player goes through firing, collision, a full hit and the status display without
// frames or glyphs, and the back buffer must stay 0 throughout.
TEST(PlayerMissingData, NoFramesAndNoGlyphsDrawNothingAndNeverFail) {
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    auto pic = std::make_unique<Surface>(64, 64);
    pic->Fill(kShipPixel);
    display.PutSlot(0, std::move(pic), 0xFFFF);
    auto glyphs = std::make_unique<Surface>(64, 64);
    glyphs->Fill(0x2222);
    display.PutSlot(6, std::move(glyphs), 0);
    display.backBuffer->Fill(0);
    display.ClearWork();

    Player player;
    player.display = &display;
    player.Start(8, 100, 100);
    player.NewGame();
    EXPECT_EQ(player.shotTemplate.source, Rect{});
    // An index outside the table, negative ones included, yields an empty frame or rectangle, so
    // callers need no check of their own.
    EXPECT_EQ(player.FrameAt(8).width, 0);
    EXPECT_EQ(player.FrameAt(-1).width, 0);
    EXPECT_EQ(player.GlyphAt(23), Rect{});
    int gameOver = 0;
    player.Command(9);
    // More than the 14 updates a launch takes.
    for (int i = 0; i < 20; ++i) {
        player.Update(gameOver);
    }
    EXPECT_EQ(player.shotCount, 1);
    EXPECT_EQ(player.shots[0].x, 100);  // no extent: launched from the centre
    player.RebuildObstacleGrid();
    player.TestObstacles();
    player.inPlay = 0;
    player.damage = 1;
    for (int i = 0; i < 41; ++i) {
        player.Update(gameOver);
    }
    player.DrawEnergy();
    player.DrawScore();
    player.DrawLives();
    const Surface& back = *display.backBuffer;
    for (int r = 0; r < 480; ++r) {
        for (int c = 0; c < 640; ++c) {
            ASSERT_EQ(back.Pixel(c, r), 0) << c << "," << r;
        }
    }
    player.Release();
    player.Release();
    EXPECT_EQ(player.frameCount, 0);
}

// The counts fall to 0 together with the tables, so a lookup afterwards yields an empty rectangle
// and a second Release finds nothing left to free.
TEST(PlayerRelease, FreesFramesAndGlyphsOnce) {
    Player player;
    GiveFrames(player);
    player.glyphRects.assign(24, Rect{0, 0, 5, 5});
    player.glyphCount = 24;
    player.Release();
    EXPECT_TRUE(player.frames.empty());
    EXPECT_EQ(player.frameCount, 0);
    EXPECT_TRUE(player.glyphRects.empty());
    EXPECT_EQ(player.glyphCount, 0);
    EXPECT_EQ(player.GlyphAt(5), Rect{});
    player.Release();
}

}  // namespace
}  // namespace orbelune
