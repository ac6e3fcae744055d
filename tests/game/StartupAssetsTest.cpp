/*
 * Runs LoadStartupAssets on a Game whose data folder holds small generated files, then checks what
 * was read and how the shared objects were connected. Frames, glyphs and waypoints carry their
 * index in a coordinate, so a wrong file order or a wrong split between animations shows up as a
 * wrong number. The last test shortens or removes files before loading, to pin down what a damaged
 * data folder gives.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Game.h"
#include "platform/BmpFixture.h"

namespace orbelune {
namespace {

int Length(const FrameList& list) {
    return static_cast<int>(list.Items().size());
}

// n frames, frame k with source.left = k and a 2 x 2 mask at offset 0.
std::string FrameFile(int n) {
    std::string text = std::to_string(n) + "\n";
    for (int k = 0; k < n; ++k) {
        // Frame 2 reads "2 0 18 16 16 16 2 2 0", a 16 x 16 source starting at x = 2. The frames
        // share one mask offset, so a single small mask file is enough.
        text += std::to_string(k) + " 0 " + std::to_string(k + 16) + " 16 16 16 2 2 0\n";
    }
    return text;
}

std::string GlyphFile(int n) {
    std::string text = std::to_string(n) + "\n";
    for (int k = 0; k < n; ++k) {
        // Glyph 21 reads "210 1 217 9": left is 10 times the index and the glyph is 7 wide. This
        // is the rectangle expected for the enemy shot.
        text += std::to_string(10 * k) + " 1 " + std::to_string(10 * k + 7) + " 9\n";
    }
    return text;
}

// As the data path comes from dir, dir must stay declared before game.
class StartupAssetsTest : public ::testing::Test {
protected:
    StartupAssetsTest() : dir("startup-assets"), game(DataPaths(dir.path())) {}

    void SetUp() override {
        game.display.Init(640, 480, 16);
        // The counts 5, 11 and 10 are the sums of the two animation lengths of each kind: 2 + 3, 6
        // + 5 and 5 + 5.
        Write("Image/눈물이.rec", FrameFile(5));
        Write("Image/졸랑이.rec", FrameFile(11));
        Write("Image/찡찡이.rec", FrameFile(10));
        // Four bytes fill one 2 x 2 mask.
        Write("Image/적(고정).col", std::string(4, '\1'));
        Write("Image/주인공.rec", FrameFile(3));
        Write("Image/주인공.col", std::string(4, '\1'));
        Write("Image/Score.rec", GlyphFile(24));
        Write("Image/볼.rec", FrameFile(3));
        Write("Image/폭파.rec", FrameFile(2));
        // The order matters: the position in this list is the index expected in game.patterns.
        const char* patterns[] = {"Patten1", "Patten2", "Patten3", "Patten4", "Boss1",
                                  "Boss2",   "Boss3",   "Boss4",   "Boss5"};
        for (int i = 0; i < 9; ++i) {
            // Both waypoints of file i have x = i, so each pattern can be recognised after
            // loading.
            Write(std::string("Image/") + patterns[i] + ".ptn",
                  "2\n" + std::to_string(i) + " 10 " + std::to_string(i) + " 20\n");
        }
    }

    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((dir.path() / name).parent_path());
        test::WriteFile(dir.path() / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    test::TempDir dir;
    Game game;
};

TEST_F(StartupAssetsTest, EnemyKindsFromTheKindTable) {
    LoadStartupAssets(game);
    struct Kind {
        int lengths[2];
        int firsts[2];
        int speed, normalAnim, hitAnim, energy, scoreValue, maxShots, fireDelay;
    };
    // The second animation starts where the first one ends, so firsts[1] equals lengths[0]. Kind 1
    // has the roles swapped: its normal animation is list 1 and its hit animation list 0.
    const Kind table[3] = {
        {{2, 3}, {0, 2}, 2, 0, 1, 1, 200, 1, 50},
        {{6, 5}, {0, 6}, 4, 1, 0, 2, 300, 1, 50},
        {{5, 5}, {0, 5}, 4, 0, 1, 1, 400, 3, 25},
    };
    for (int k = 0; k < 3; ++k) {
        const Enemy& kind = game.kinds[k];
        const Kind& t = table[k];
        for (int list = 0; list < 2; ++list) {
            EXPECT_EQ(Length(kind.animations[list]), t.lengths[list]) << k;
            // Stops here if the list is empty, as the next checks read its first item.
            ASSERT_FALSE(kind.animations[list].Empty());
            EXPECT_EQ(kind.animations[list].Position(), 0u) << "rewound";
            EXPECT_EQ(kind.animations[list].Items()[0].source.left, t.firsts[list]) << k;
            EXPECT_NE(kind.animations[list].Items()[0].mask, nullptr) << "masks come first";
        }
        // Points at the game's own frame table, so a kind is usable only while that Game exists.
        EXPECT_EQ(kind.frames, &game.kindFrames[k]);
        EXPECT_EQ(kind.slot, 5);
        EXPECT_EQ(kind.animDelay, 4);
        EXPECT_EQ(kind.speed, t.speed) << k;
        EXPECT_EQ(kind.normalAnim, t.normalAnim) << k;
        EXPECT_EQ(kind.hitAnim, t.hitAnim) << k;
        EXPECT_EQ(kind.energy, t.energy) << k;
        EXPECT_EQ(kind.scoreValue, t.scoreValue) << k;
        EXPECT_EQ(kind.maxShots, t.maxShots) << k;
        EXPECT_EQ(kind.fireDelay, t.fireDelay) << k;
        EXPECT_EQ(kind.display, &game.display);
        EXPECT_EQ(kind.soundBank, &game.soundBank);
        // The enemy shot: glyph 21 of the HUD sheet.
        EXPECT_EQ(kind.shotTemplate.source, (Rect{210, 1, 217, 9})) << k;
        EXPECT_EQ(kind.shotTemplate.slot, 6);
        EXPECT_EQ(kind.shotTemplate.hitSlot, 8);
        EXPECT_EQ(kind.shotTemplate.hitSource, (Rect{10, 4, 41, 33}));
        EXPECT_EQ(kind.shotTemplate.speed, 5);
        EXPECT_EQ(kind.shotTemplate.damage, 1);
        EXPECT_EQ(kind.shotTemplate.alive, 1);
        EXPECT_EQ(kind.shotTemplate.display, &game.display);
    }
}

TEST_F(StartupAssetsTest, SharedObjectsAreWiredAndLoaded) {
    LoadStartupAssets(game);
    for (int i = 0; i < 9; ++i) {
        ASSERT_FALSE(game.patterns[i].Empty()) << i;
        EXPECT_EQ(game.patterns[i].Items()[0].x, i);
    }
    // Nine files are read, so the entry after them stays empty.
    EXPECT_TRUE(game.patterns[9].Empty());

    // The ball list is left on its last frame; the explosion is rewound.
    ASSERT_FALSE(game.ballList.Empty());
    EXPECT_EQ(Length(game.ballList), 3);
    // With three frames this is position 2, not 0 as for the lists that are rewound.
    EXPECT_EQ(game.ballList.Position(), game.ballList.Items().size() - 1);
    EXPECT_EQ(game.explosion.frames.Position(), 0u);
    EXPECT_EQ(game.explosion.slot, 10);
    EXPECT_EQ(game.explosion.display, &game.display);

    EXPECT_EQ(game.player.frameCount, 3);
    ASSERT_EQ(game.player.frames.size(), 3u);
    EXPECT_NE(game.player.frames[0].mask, nullptr);
    EXPECT_EQ(game.player.glyphCount, 24);
    EXPECT_EQ(game.player.hudSlot, 6);
    EXPECT_EQ(game.player.slot, 0);
    EXPECT_EQ(game.player.display, &game.display);
    EXPECT_EQ(game.player.soundBank, &game.soundBank);

    EXPECT_EQ(game.credits.slot, 11);
    // Three screen heights of 480.
    EXPECT_EQ(game.credits.pictureHeight, 1440);
    EXPECT_EQ(game.credits.display, &game.display);
    EXPECT_EQ(game.credits.soundBank, &game.soundBank);
}

TEST_F(StartupAssetsTest, ShortFilesGiveShortListsAndAnEmptyShotPicture) {
    // Eight records give the first animation its full 6 and leave 2 of 5 for the second.
    Write("Image/졸랑이.rec", FrameFile(8));
    // 21 glyphs end at index 20, one short of the glyph used for the enemy shot.
    Write("Image/Score.rec", GlyphFile(21));
    std::filesystem::remove(dir.path() / "Image/찡찡이.rec");
    LoadStartupAssets(game);
    EXPECT_EQ(Length(game.kinds[1].animations[0]), 6);
    EXPECT_EQ(Length(game.kinds[1].animations[1]), 2);
    EXPECT_TRUE(game.kinds[2].animations[0].Empty());
    EXPECT_TRUE(game.kinds[2].animations[1].Empty());
    EXPECT_EQ(game.enemyShotTemplate.source, Rect{});
    // The kinds receive the same empty rectangle as the shared template.
    EXPECT_EQ(game.kinds[0].shotTemplate.source, Rect{});
}

}  // namespace
}  // namespace orbelune
