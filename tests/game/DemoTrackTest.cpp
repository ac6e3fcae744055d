/*
 * Writes small demo files, loads them and steps the track to check how records drive the ship and
 * how a demo ends. Each line holds four integers, of which the second, third and fourth give the
 * horizontal, vertical and fire commands. Step carries out one record per call, and the call after
 * the last record sets menuActive and livePlay to 1 instead.
 */
#include "game/DemoTrack.h"

#include <gtest/gtest.h>

#include <string>

#include "game/GameMode.h"
#include "platform/BmpFixture.h"
#include "player/Player.h"

namespace orbelune {
namespace {

class DemoTrackTest : public ::testing::Test {
protected:
    DemoTrackTest() : dir("demo-track") {}

    ReadResult LoadText(const std::string& text) {
        const auto file = dir.path() / "Demo.dmo";
        test::WriteFile(file, std::vector<std::uint8_t>(text.begin(), text.end()));
        return track.Load(file);
    }

    test::TempDir dir;
    DemoTrack track;
    Player player;
    GameMode mode{.menuActive = 0, .livePlay = 0};
};

TEST_F(DemoTrackTest, TrackOfNRecordsGivesNCommandedFramesThenEndsTheDemo) {
    // The text mixes line ends, has a blank line and lacks a final newline, yet all four records
    // must load.
    ASSERT_EQ(LoadText("0 2 0 0\n1 2 0 0\r\n\n2 2 0 0\n3 2 0 0").status, ReadResult::kOk);
    ASSERT_EQ(track.count, 4);
    player.x = 100;
    player.y = 100;
    for (int frame = 0; frame < 4; ++frame) {
        mode.idleFrames = 7;
        track.Step(player, mode);
        EXPECT_EQ(mode.idleFrames, 0);
        EXPECT_EQ(mode.menuActive, 0) << frame;
        EXPECT_EQ(player.x, 104 + 4 * frame);
    }
    player.pose = 0;
    track.Step(player, mode);
    EXPECT_EQ(player.pose, 0) << "no command once the track is over";
    EXPECT_EQ(mode.menuActive, 1);
    EXPECT_EQ(mode.livePlay, 1);
    EXPECT_EQ(mode.idleFrames, 0);
    EXPECT_EQ(track.position, 5);
}

// A move is 4 pixels, after which the ship is kept within x 50 to 600 and y 0 to 400: a step left
// from 52 gives 48, which becomes 50. Commands run in the order horizontal, vertical, fire, and
// the last one decides the pose, so the first row ends with pose 9.
TEST_F(DemoTrackTest, RecordsMoveTheShipAndSendItsCommands) {
    struct Case {
        const char* line;
        int x, y;  // before
        int ex, ey, pose, fireReady;
    };
    const Case cases[] = {
        {"12 1 1 1", 300, 200, 296, 204, 9, 0},
        {"-5 1 1 0", 300, 200, 296, 204, 1, 1},  // the vertical command comes after the horizontal
        {"0 2 2 0", 300, 200, 304, 196, 2, 1},
        {"0 1 0 0", 300, 200, 296, 200, 5, 1},
        {"99 3 7 0", 300, 200, 300, 200, 8, 1},  // neither way
        {"0 1 0 0", 52, 200, 50, 200, 5, 1},     // kept in the ship's area
        {"0 2 1 0", 598, 398, 600, 400, 1, 1},
        {"0 0 2 0", 300, 2, 300, 0, 2, 1},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(LoadText(std::string(c.line) + "\n").status, ReadResult::kOk) << c.line;
        // Each file here has a single record, so the track is set back to its start to play it.
        track.position = 0;
        player.x = c.x;
        player.y = c.y;
        player.fireReady = 1;
        track.Step(player, mode);
        EXPECT_EQ(player.x, c.ex) << c.line;
        EXPECT_EQ(player.y, c.ey) << c.line;
        EXPECT_EQ(player.pose, c.pose) << c.line;
        EXPECT_EQ(player.fireReady, c.fireReady) << c.line;
    }
}

// Records before the bad line are kept, and those after it are dropped even when well formed. A
// number too large for an int makes its line bad, while a leading sign is accepted.
TEST_F(DemoTrackTest, LineThatIsNotFourIntegersEndsTheTrackThere) {
    struct Case {
        std::string text;
        int count;
    };
    const Case cases[] = {
        {"1 0 0 0\n2 1 0 0\nxyz\n3 0 0 0\n", 2},
        {"1 0 0 0\n1 2 3\n3 0 0 0\n", 1},
        {"1 0 0 0\n1 2 3 4 5\n", 1},
        {"1 0 0 0\n1 2 3 4x\n", 1},
        {"1 0 0 0\n99999999999 0 0 0\n", 1},
        {"+1 -2 0 0\n", 1},
        {"", 0},
        {std::string(1000, '7') + " 0 0 0\n", 0},
    };
    for (const Case& c : cases) {
        const ReadResult r = LoadText(c.text);
        EXPECT_EQ(track.count, c.count) << c.text;
        EXPECT_EQ(static_cast<int>(track.records.size()), c.count) << c.text;
        EXPECT_EQ(r.read, c.count) << c.text;
    }
    LoadText("1 0 0 0\n2 1 0 0\nxyz\n3 0 0 0\n");
    EXPECT_EQ(track.records[1].horizontal, 1);
}

// With no records, the first Step already finds the track at its end.
TEST_F(DemoTrackTest, MissingFileEndsEveryDemoInItsFirstFrameAndReleaseEmptiesTheTrack) {
    EXPECT_EQ(track.Load(dir.path() / "none.dmo").status, ReadResult::kMissing);
    EXPECT_EQ(track.count, 0);
    track.Step(player, mode);
    EXPECT_EQ(mode.menuActive, 1);

    LoadText("1 1 1 1\n");
    ASSERT_EQ(track.count, 1);
    track.Release();
    EXPECT_EQ(track.count, 0);
    EXPECT_TRUE(track.records.empty());
}

}  // namespace
}  // namespace orbelune
