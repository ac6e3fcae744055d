/*
 * Checks how WaveManager turns stage files into ready-to-run tables. A map record names a pattern
 * slot and a kind slot, and LoadMap builds an enemy from copies of both; LoadItems does the same
 * with the ball animation. The slots and the ball list therefore have to be filled before loading.
 * The copies share their points or frames with the source, but each moves its own cursor.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "enemy/WaveManager.h"

namespace orbelune {
namespace {

using testing::TempFolder;

class WaveManagerFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        path0.Append(100, 200);
        path0.Append(300, 400);
        // Rewound before it goes into the slot, because a copy takes the cursor position along and
        // the entries must start at 100, 200.
        path0.Rewind();
        manager.patterns[0] = path0;
        manager.kinds[1].scoreValue = 300;
        // Differs from the speeds 4 and 5 in the map, so the test can tell which one reaches the
        // enemy.
        manager.kinds[1].speed = 7;
        manager.kinds[1].animations[0] = anim;
        AnimFrame ball;
        ball.width = 16;
        balls.Append(ball);
        ball.width = 17;
        balls.Append(ball);  // left unrewound, as loaded
    }

    TempFolder dir;
    StepList path0;
    FrameList anim;
    FrameList balls;
    WaveManager manager;
};

TEST_F(WaveManagerFilesTest, MapEntriesCopyTheirKindAndPatternWithOwnCursors) {
    // After the count, each record holds spawn frame, pattern, kind and speed, in that order.
    ReadResult r = manager.LoadMap(dir.Write("Stage1.map", "3\n50 0 1 4\n0 0 1 5\n9 4 3 2\n"));
    EXPECT_EQ(r.status, ReadResult::kOk);
    ASSERT_EQ(manager.entryCount, 3);
    ASSERT_EQ(manager.entries.size(), 3u);
    const WaveEntry& e = manager.entries[0];
    EXPECT_EQ((std::vector<int>{e.spawnFrame, e.pattern, e.kind, e.speed}),
              (std::vector<int>{50, 0, 1, 4}));
    EXPECT_EQ(e.enemy.scoreValue, 300);
    EXPECT_EQ(e.enemy.speed, 4);  // the map's speed, not the kind's
    EXPECT_EQ(manager.entries[1].enemy.speed, 5);
    EXPECT_TRUE(e.enemy.path.SharesItemsWith(path0));

    int x, y;
    // Two steps use up both points of entry 0's path, so a cursor shared with entry 1 would leave
    // nothing for it to read.
    manager.entries[0].enemy.path.Next(x, y);
    manager.entries[0].enemy.path.Next(x, y);
    EXPECT_TRUE(manager.entries[1].enemy.path.Next(x, y));
    EXPECT_EQ(x, 100);  // the second entry walks the same path from its start
    EXPECT_EQ(manager.patterns[0].Position(), 0u);
    // An empty slot is accepted: kind 3 and pattern 4 are copies of empty slots.
    EXPECT_TRUE(manager.entries[2].enemy.path.Empty());
}

TEST_F(WaveManagerFilesTest, ShortMapKeepsCompleteRecordsAndMissingMapKeepsTheTable) {
    manager.LoadMap(dir.Write("a.map", "2\n1 0 1 4\n"));
    ASSERT_EQ(manager.entryCount, 1);
    // The third record lacks its speed and is dropped whole. The two complete ones replace the
    // single entry of the first load instead of joining it.
    ReadResult r = manager.LoadMap(dir.Write("b.map", "3\n1 0 1 4\n2 0 1 4\n3 0 1"));
    EXPECT_EQ(r.status, ReadResult::kShort);
    EXPECT_EQ(r.read, 2);
    EXPECT_EQ(manager.entryCount, 2);
    EXPECT_EQ(manager.entries.size(), 2u);

    EXPECT_EQ(manager.LoadMap(dir.Missing()).status, ReadResult::kMissing);
    EXPECT_EQ(manager.entryCount, 2);
}

TEST_F(WaveManagerFilesTest, ItemsStartAtTheRightEdgeOnACopyOfTheBallList) {
    // The manager holds a plain pointer, so the list has to outlive its use; as a fixture member
    // declared before the manager, it does.
    manager.ballList = &balls;
    ReadResult r = manager.LoadItems(dir.Write("Stage1.itm", "2\n100 250\n7 8\n"));
    EXPECT_EQ(r.status, ReadResult::kOk);
    ASSERT_EQ(manager.itemCount, 2);
    const Item& item = manager.items[0];
    // The record supplies only 100 and 250; the speed, the x at the right edge and the alive mark
    // are not in the file.
    EXPECT_EQ((std::vector<int>{item.appearFrame, item.y, item.speed, item.x, item.alive}),
              (std::vector<int>{100, 250, 3, 640, 1}));
    EXPECT_EQ(item.frame.width, 0);
    EXPECT_TRUE(item.animation.SharesItemsWith(balls));
    EXPECT_EQ(item.animation.Position(), balls.Position());  // on the last ball frame

    // Without a ball list the items still load, but with an empty animation.
    manager.ballList = nullptr;
    manager.LoadItems(dir.Write("b.itm", "1 5 6"));
    ASSERT_EQ(manager.itemCount, 1);
    EXPECT_TRUE(manager.items[0].animation.Empty());

    manager.LoadItems(dir.Missing());
    EXPECT_EQ(manager.itemCount, 1);
}

}  // namespace
}  // namespace orbelune
