// --record writes the live game as a replay; --export-demo makes of it a demo track that flies
// the same flight.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

namespace fs = std::filesystem;

// A data folder that is the pack except for its demo track.
void LinkPackWithDemo(const fs::path& to, const fs::path& demo) {
    const fs::path pack = PackDir();
    for (const auto& entry : fs::recursive_directory_iterator(pack)) {
        const fs::path relative = fs::relative(entry.path(), pack);
        if (entry.is_directory()) {
            fs::create_directories(to / relative);
        } else if (relative != fs::path("Image") / "Demo.dmo") {
            fs::create_symlink(entry.path(), to / relative);
        }
    }
    fs::copy_file(demo, to / "Image" / "Demo.dmo");
}

TEST(Record, ALiveGameRecordedAndExportedReplaysAsTheAttractDemo) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const fs::path replayFile = dir / "game.replay";
    const fs::path recording = dir / "moves.dmo";
    const GameRun live =
        RunGame(dir,
                "3 Return down\n4 Return up\n3 Space down\n"
                "10 Up down\n60 Up up\n70 Right down\n90 KP2 down\n"
                "120 KP2 up\n130 Right up\n140 Left down\n",
                {"--data", PackDir(), "--frames", "203", "--record", replayFile.string()});
    ASSERT_EQ(live.status, 0) << live.output;
    const GameRun exported = RunShell("'" + std::string(ORBELUNE_BINARY) + "' --export-demo '" +
                                      replayFile.string() + "' '" + recording.string() + "'");
    ASSERT_EQ(exported.status, 0) << exported.output;
    std::ifstream in(recording);
    long records = 0;
    for (std::string line; std::getline(in, line);) {
        ++records;
    }
    EXPECT_EQ(records, 200);  // one per live game frame, passes 3 to 202

    TempDir data;
    LinkPackWithDemo(data.path(), recording);
    TempDir replayDir;
    const GameRun replay =
        RunGame(replayDir, "", {"--data", data.path().string(), "--frames", "705"});
    ASSERT_EQ(replay.status, 0) << replay.output;
    ASSERT_EQ(replay.trace[501].mode, "demo");
    for (long k = 0; k < records; ++k) {
        ASSERT_EQ(replay.trace[501 + k]["x"], live.trace[3 + k]["x"]) << "frame " << k;
        ASSERT_EQ(replay.trace[501 + k]["y"], live.trace[3 + k]["y"]) << "frame " << k;
    }
    EXPECT_EQ(replay.trace[501 + records].mode, "demo");  // the pass that ends the track
    EXPECT_EQ(replay.trace[502 + records].mode, "menu");
}

}  // namespace
}  // namespace orbelune::e2e
