/*
 * Loads stages into a Game whose data folder is a temporary directory holding small made-up frame
 * files and pictures. The fixture writes those files and fills the pattern table and enemy kinds
 * that LoadStage takes as given. The tests then check the layers, the boss, the explosion and the
 * wave manager, usually after planting leftover values that loading must replace. Further tests
 * cover the swap from mid-boss to stage boss, the late reading of sound samples, and boss frame
 * files that are short or absent.
 */
#include "game/StageLoader.h"

#include <gtest/gtest.h>

#include <string>

#include "game/Game.h"
#include "platform/BmpFixture.h"
#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

using test::Rgb;

int Length(const FrameList& list) {
    return static_cast<int>(list.Items().size());
}

// A frame record file of n frames whose source.left is the frame's index.
std::string FrameFile(int count, int records) {
    // The count line and the number of records are separate arguments, so a file can promise more
    // frames than it holds.
    std::string text = std::to_string(count) + "\n";
    for (int k = 0; k < records; ++k) {
        // The first four numbers are left, top, right and bottom: record 27 reads back as Rect{27,
        // 0, 117, 70}.
        text += std::to_string(k) + " 0 " + std::to_string(k + 90) + " 70 90 70 0 0 0\n";
    }
    return text;
}

// A Game on its own data folder. Only stage 1 gets pictures; stage 2 gets just its two boss frame
// files, so its tests load without any.
class StageLoaderTest : public ::testing::Test {
protected:
    StageLoaderTest() : dir("stage-loader"), game(DataPaths(dir.path())) {}

    void SetUp() override {
        game.display.Init(640, 480, 16);
        Write("Image/1/적(충치왕).rec", FrameFile(28, 28));
        Write("Image/2/후두중간왕.rec", FrameFile(20, 20));
        Write("Image/2/후두왕.rec", FrameFile(15, 15));
        Picture("Image/1/충치왕로딩.bmp", 640, 480, {200, 0, 0});
        Picture("Image/1/원경.bmp", 8, 8, {0, 0, 200});
        // Pattern table as start-up would leave it: entries 0..8 with two waypoints each.
        for (int i = 0; i < 9; ++i) {
            game.patterns[i].Append(100 * i, 100);
            game.patterns[i].Append(100 * i + 50, 200);
            game.patterns[i].Rewind();
        }
        // Recognisable values, looked for later in the wave manager's own kinds.
        game.kinds[0].energy = 11;
        game.kinds[2].scoreValue = 1234;
    }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        test::WriteFile(dir.path() / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    void Picture(const std::string& name, int w, int h, Rgb colour) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        test::WriteFile(
            dir.path() / name,
            test::Bmp24(w, h, std::vector<Rgb>(static_cast<std::size_t>(w) * h, colour)));
    }

    // Must stay above game: members are built in declaration order, and game's constructor
    // argument needs dir.path().
    test::TempDir dir;
    Game game;
};

// Only 1 and 2 name a stage. The planted values differ from what a real load leaves, so even a
// partial set-up before the number is rejected would show.
TEST_F(StageLoaderTest, OtherStageNumbersChangeNothing) {
    game.waveManager.stage = 7;
    game.waveManager.stageFrame = 77;
    game.boss.energy = 55;
    game.layers[1].width = 3;
    for (int s : {0, 3, -1}) {
        LoadStage(game, s);
        EXPECT_EQ(game.waveManager.stage, 7);
        EXPECT_EQ(game.waveManager.stageFrame, 77);
        EXPECT_EQ(game.boss.energy, 55);
        EXPECT_EQ(game.layers[1].width, 3);
        EXPECT_EQ(game.display.picture, nullptr);
    }
}

// Each planted leftover must be overwritten, except the layer offset, which has to survive.
TEST_F(StageLoaderTest, StageOneSetsUpLayersBossAndAFreshWaveManager) {
    // Leftovers of an abandoned game.
    Boss& boss = game.boss;
    boss.shotCount = 50;
    boss.attacking = 1;
    boss.attackTick = 3;
    boss.hitReacting = 1;
    boss.alive = 0;
    boss.pathCount = 2;
    game.layers[2].offset = 123;
    game.explosion.live = 0;
    game.explosion.tick = 5;
    WaveManager& wm = game.waveManager;
    wm.afterBossTimer = 9;
    wm.swapRequest = 1;
    wm.stageClear = 1;
    wm.stageFrame = 4000;

    LoadStage(game, 1);

    // The loading picture was drawn and presented; the picture slot now holds the far layer.
    ASSERT_NE(game.display.backBuffer, nullptr);
    EXPECT_EQ(game.display.backBuffer->Pixel(320, 240), Rgb565(200, 0, 0));
    ASSERT_NE(game.display.picture, nullptr);
    EXPECT_EQ(game.display.picture->Pixel(0, 0), Rgb565(0, 0, 200));

    // Columns are width, y, height and speed. Layer 0 draws from the picture, so its slot is not
    // checked; the other layers use the slot with their own index.
    const int strips[5][4] = {{1280, 0, 480, 2},
                              {9909, 287, 193, 4},
                              {9902, 0, 145, 4},
                              {3480, 319, 161, 8},
                              {3480, 0, 96, 8}};
    for (int k = 0; k < 5; ++k) {
        const ScrollLayer& layer = game.layers[k];
        EXPECT_EQ(layer.width, strips[k][0]) << k;
        EXPECT_EQ(layer.y, strips[k][1]) << k;
        EXPECT_EQ(layer.height, strips[k][2]) << k;
        EXPECT_EQ(layer.speed, strips[k][3]) << k;
        EXPECT_EQ(layer.usePicture, k == 0 ? 1 : 0) << k;
        if (k > 0) {
            EXPECT_EQ(layer.slot, k);
        }
        EXPECT_EQ(layer.display, &game.display);
    }
    EXPECT_EQ(game.layers[2].offset, 123) << "the scenery scrolls on from where it stood";

    EXPECT_EQ(boss.energy, 15);
    EXPECT_EQ(boss.appearFrame, 5000);
    EXPECT_EQ(boss.isMidBoss, 0);
    EXPECT_EQ(boss.alive, 1);
    EXPECT_EQ(boss.x, 600);
    EXPECT_EQ(boss.pathStartPending, 1);
    EXPECT_EQ(boss.shotCount, 0);
    EXPECT_EQ(boss.attacking, 0);
    EXPECT_EQ(boss.attackTick, 0);
    EXPECT_EQ(boss.hitReacting, 0);
    EXPECT_EQ(boss.speed, 8);
    EXPECT_EQ(boss.frameDelay, 3);
    EXPECT_EQ(boss.attackPeriod, 20);
    EXPECT_EQ(boss.fireTick, 6);
    EXPECT_EQ(boss.firePattern, 0);
    EXPECT_EQ(boss.scoreValue, 6000);
    EXPECT_EQ(boss.slot, 7);
    ASSERT_EQ(boss.pathCount, 4);
    for (int i = 0; i < 4; ++i) {
        // The boss flies patterns 4 to 7 and shares their waypoint storage with the game's table
        // instead of holding equal copies.
        EXPECT_TRUE(boss.paths[i].SharesItemsWith(game.patterns[4 + i])) << i;
    }
    EXPECT_EQ(boss.frameCount, 28);
    // The lists cut the file into consecutive runs: frames 0 to 3, 4 to 12, 13 to 22 and 23 to 26.
    // That is why list 2 starts at left 13 and list 3 at 23. The one frame left over, 27, becomes
    // the shot's picture.
    EXPECT_EQ(Length(boss.animations[0]), 4);
    EXPECT_EQ(Length(boss.animations[1]), 9);
    EXPECT_EQ(Length(boss.animations[2]), 10);
    EXPECT_EQ(Length(boss.animations[3]), 4);
    EXPECT_EQ(boss.animations[2].Position(), 0u) << "rewound";
    EXPECT_EQ(boss.animations[2].Items()[0].source.left, 13);
    EXPECT_EQ(boss.animations[3].Items()[0].source.left, 23);
    EXPECT_EQ(boss.shotTemplate.source, (Rect{27, 0, 117, 70}));
    EXPECT_EQ(boss.shotTemplate.hitSource, (Rect{10, 4, 41, 33}));
    EXPECT_EQ(boss.shotTemplate.hitSlot, 8);
    EXPECT_EQ(boss.shotTemplate.slot, 7);
    EXPECT_EQ(boss.shotTemplate.speed, 6);
    EXPECT_EQ(boss.shotTemplate.damage, 2);
    EXPECT_EQ(boss.shotTemplate.alive, 1);
    EXPECT_EQ(boss.player, &game.player);
    EXPECT_EQ(boss.explosion, &game.explosion);
    EXPECT_EQ(game.explosion.live, 1);
    EXPECT_EQ(game.explosion.tick, 0);

    EXPECT_EQ(wm.stage, 1);
    EXPECT_EQ(wm.stageFrame, 0);
    EXPECT_EQ(wm.afterBossTimer, 0);
    EXPECT_EQ(wm.swapRequest, 0);
    EXPECT_EQ(wm.stageClear, 0);
    EXPECT_EQ(wm.boss, &boss);
    EXPECT_EQ(wm.player, &game.player);
    EXPECT_EQ(wm.ballList, &game.ballList);
    EXPECT_EQ(wm.kinds[0].energy, 11);
    EXPECT_EQ(wm.kinds[2].scoreValue, 1234);
    // The wave manager gets patterns 0 to 3 only; its slot 4 stays empty because the table's later
    // entries are the boss's paths.
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(wm.patterns[i].SharesItemsWith(game.patterns[i])) << i;
    }
    EXPECT_TRUE(wm.patterns[4].Empty());
}

// Both bosses use the same Boss object, so ReplaceMidBoss has to rebuild it in place while the
// stage goes on.
TEST_F(StageLoaderTest, StageTwoStartsWithTheMidBossAndReplaceMidBossBringsTheStageBoss) {
    LoadStage(game, 2);
    Boss& boss = game.boss;
    EXPECT_EQ(game.waveManager.stage, 2);
    EXPECT_EQ(game.layers[1].width, 11500);
    EXPECT_EQ(game.layers[4].height, 177);
    EXPECT_EQ(boss.energy, 10);
    EXPECT_EQ(boss.isMidBoss, 1);
    EXPECT_EQ(boss.appearFrame, 5000);
    EXPECT_EQ(boss.firePattern, 2);
    EXPECT_EQ(boss.attackPeriod, 10);
    ASSERT_EQ(boss.pathCount, 3);
    EXPECT_TRUE(boss.paths[1].SharesItemsWith(game.patterns[7]));
    EXPECT_TRUE(boss.paths[2].SharesItemsWith(game.patterns[8]));
    EXPECT_EQ(Length(boss.animations[3]), 5);
    // The shot is again the last frame of the file: index 19 of 20 here, and 14 of 15 for the
    // stage boss below.
    EXPECT_EQ(boss.shotTemplate.source.left, 19);

    // The mid-boss is done: the manager holds its clock and counts after the explosion.
    WaveManager& wm = game.waveManager;
    wm.stageFrame = 5001;
    wm.afterBossTimer = 152;
    wm.swapRequest = 1;
    boss.alive = 0;
    game.explosion.live = 0;
    ReplaceMidBoss(game);
    EXPECT_EQ(wm.afterBossTimer, 0);
    // The stage clock must not restart, since the new boss's appearFrame of 9000 is counted on the
    // same clock and still lies ahead of 5001.
    EXPECT_EQ(wm.stageFrame, 5001);
    EXPECT_EQ(wm.stage, 2);
    EXPECT_EQ(boss.isMidBoss, 0);
    EXPECT_EQ(boss.alive, 1);
    EXPECT_EQ(boss.energy, 20);
    EXPECT_EQ(boss.scoreValue, 10000);
    EXPECT_EQ(boss.appearFrame, 9000);
    EXPECT_EQ(boss.firePattern, 1);
    EXPECT_EQ(boss.fastList, 0);
    EXPECT_EQ(boss.hitList, 1);
    EXPECT_EQ(boss.pathCount, 5);
    // The mid-boss had 5 frames in this list, so 0 shows that the old lists are emptied before the
    // new frames go in.
    EXPECT_EQ(Length(boss.animations[3]), 0);
    EXPECT_EQ(boss.shotTemplate.source.left, 14);
    EXPECT_EQ(game.explosion.live, 1);
}

// Start-up reads only the sounds' headers; a stage's loading reads their samples, behind its
// picture, so that no game frame waits for a file.
TEST_F(StageLoaderTest, LoadingAStageReadsTheSoundsNotReadYet) {
    testing::WriteFile(dir.path() / "Sound" / "bfire.wav", testing::RampWave(100));
    Mixer mixer(44100);
    ASSERT_TRUE(game.soundBank.Init(&mixer));
    game.soundBank.Load(game.paths);
    ASSERT_NE(game.soundBank.effects[sound::kShipFire], nullptr);
    // After Load the effect exists but is still marked unread; LoadStage clears that mark and
    // fills in data.
    EXPECT_TRUE(game.soundBank.effects[sound::kShipFire]->unread.has_value());
    LoadStage(game, 1);
    EXPECT_FALSE(game.soundBank.effects[sound::kShipFire]->unread.has_value());
    EXPECT_NE(game.soundBank.effects[sound::kShipFire]->data, nullptr);
    game.soundBank.Release();  // its buffers go back to the mixer before it goes
}

// The count line sets the list lengths. With a count of 10, list 0 takes 4 frames, list 1 the
// remaining 6 of its 9, and the others stay empty. With a count of 28 the lists reach full length
// although only ten records follow.
TEST_F(StageLoaderTest, ShortOrMissingBossFrameFileAppendsOnlyTheFramesThatExist) {
    struct Case {
        const char* what;
        // present says whether the file exists at all; count and records go to FrameFile, and
        // lengths holds the expected size of each animation list.
        bool present;
        int count, records;
        int lengths[4];
        int frameCount;
    };
    const Case cases[] = {
        {"ten frames", true, 10, 10, {4, 6, 0, 0}, 10},
        {"count 28, ten records", true, 28, 10, {4, 9, 10, 4}, 28},
        {"missing", false, 0, 0, {0, 0, 0, 0}, 0},
    };
    // The same game is loaded again for each case, so the lengths also prove that a reload starts
    // from empty lists instead of adding to the previous ones.
    for (const Case& c : cases) {
        const auto file = dir.path() / "Image/1/적(충치왕).rec";
        if (c.present) {
            Write("Image/1/적(충치왕).rec", FrameFile(c.count, c.records));
        } else {
            std::filesystem::remove(file);
        }
        LoadStage(game, 1);
        Boss& boss = game.boss;
        EXPECT_EQ(boss.frameCount, c.frameCount) << c.what;
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(Length(boss.animations[j]), c.lengths[j]) << c.what;
        }
        // The shot uses frame 27, so a count below 28 must leave an empty rectangle, not the one
        // from the case before.
        if (c.frameCount < 28) {
            EXPECT_EQ(boss.shotTemplate.source, Rect{}) << c.what;
        }
        // Such a boss still flies, attacks and takes hits without harm.
        game.player.x = 100;
        // Far from the waypoints, whose y is 100 or 200.
        game.player.y = 2000;
        // Nothing is asserted in here: the point is to get through up to 200 rounds with empty or
        // shortened animation lists. The loop ends early if the boss dies.
        for (int u = 0; u < 200 && boss.alive; ++u) {
            boss.Update();
            boss.DrawWork();
            boss.TakeHits(game.player);
        }
    }
}

}  // namespace
}  // namespace orbelune
