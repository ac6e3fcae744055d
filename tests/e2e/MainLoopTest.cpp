// The main loop, menu keys and ways out, through the real binary.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

// Passes count from 0, so 600 frames give rows 0 to 599 and a row's index is its pass number.
TEST(MainLoop, RunsTheAskedNumberOfFramesAndExitsZero) {
    TempDir dir;
    const GameRun run = RunGame(dir, "", WithPack({"--frames", "600"}));
    EXPECT_EQ(run.status, 0) << run.output;
    // This has to be an ASSERT: front() and back() below are undefined on an empty trace.
    ASSERT_EQ(run.trace.size(), 600u);
    EXPECT_EQ(run.trace.front()["n"], 0);
    EXPECT_EQ(run.trace.back()["n"], 599);
    EXPECT_EQ(run.trace.front().mode, "menu");
    EXPECT_EQ(run.trace.front()["idle"], 1);
}

// A script line gives the pass, the key and its direction. The selection runs from 0 to 2 and does
// not wrap: Up at 0 leaves 0, and the third Down leaves 2.
TEST(MainLoop, MenuKeysMoveTheSelectionWithinItsRange) {
    TempDir dir;
    const GameRun run = RunGame(dir,
                                "2 Up down\n3 Up up\n"  // already at 0
                                "5 Down down\n6 Down up\n7 Down down\n8 Down up\n"
                                "9 Down down\n10 Down up\n"  // stays at 2
                                "12 Up down\n13 Up up\n"
                                "15 Escape down\n16 Escape up\n",  // nothing in the menu
                                WithPack({"--frames", "20"}));
    ASSERT_EQ(run.trace.size(), 20u) << run.output;
    // Pairs of pass and expected selection. A press shows in the row of its own pass, so Down at 5
    // already reads 1 there.
    const std::vector<std::pair<int, long>> expected = {{1, 0}, {2, 0},  {5, 1},  {7, 2},
                                                        {9, 2}, {12, 1}, {15, 1}, {19, 1}};
    for (auto [pass, sel] : expected) {
        EXPECT_EQ(run.trace[pass]["sel"], sel) << "pass " << pass;
    }
    // Each menu key sets the idle count back; the frame then counts itself.
    EXPECT_EQ(run.trace[12]["idle"], 1);
    // The press at pass 9 leaves 1 in its own row, so pass 11 reads 3: the release at 10 does not
    // restart the count. In the same way the press at 12 leads to 4 at pass 15, which would be 1
    // if Escape counted as a menu key.
    EXPECT_EQ(run.trace[11]["idle"], 3);
    EXPECT_EQ(run.trace[15]["idle"], 4);  // Escape in the menu does nothing
}

// Keys act before the frame of their pass, so row 3 is already a game row and row 20 a menu row
// again. The idle count is 0 in the game and 1 after Escape, because the menu frame of pass 20 has
// counted itself.
TEST(MainLoop, EnterStartsAGameAndEscapeReturnsToTheSameEntry) {
    TempDir dir;
    const GameRun run = RunGame(dir, "3 Return down\n4 Return up\n20 Escape down\n21 Escape up\n",
                                WithPack({"--frames", "30"}));
    ASSERT_EQ(run.trace.size(), 30u) << run.output;
    EXPECT_EQ(run.trace[2].mode, "menu");
    EXPECT_EQ(run.trace[3].mode, "game");
    EXPECT_EQ(run.trace[3]["menuActive"], 0);
    EXPECT_EQ(run.trace[3]["stage"], 1);
    EXPECT_EQ(run.trace[3]["idle"], 0);
    EXPECT_EQ(run.trace[19].mode, "game");
    EXPECT_EQ(run.trace[20].mode, "menu");
    EXPECT_EQ(run.trace[20]["sel"], 0);
    EXPECT_EQ(run.trace[20]["idle"], 1);
}

// Two Down presses take the selection from 0 to 2, the exit entry. Status 1 tells this way out
// from the 0 of a run that reaches its frame limit.
TEST(MainLoop, TheExitEntryEndsAtOnceWithStatusOne) {
    TempDir dir;
    const GameRun run =
        RunGame(dir, "1 Down down\n2 Down up\n3 Down down\n4 Down up\n6 Return down\n",
                WithPack({"--frames", "50"}));
    EXPECT_EQ(run.status, 1) << run.output;
    // The key is handled before pass 6's frame: no frame runs after it.
    ASSERT_EQ(run.trace.size(), 6u);
    EXPECT_EQ(run.trace.back()["sel"], 2);
}

// Pass 0 already counts as idle frame 1, so pass 499 reads 500 and pass 500 is the 501st. That row
// still says "menu" although menuActive has dropped to 0; the mode changes one row later. A
// livePlay of 0 shows that the game started is not a live one.
TEST(MainLoop, TheDemoStartsOnTheFiveHundredAndFirstIdleMenuFrame) {
    TempDir dir;
    const GameRun run = RunGame(dir, "", WithPack({"--frames", "503"}));
    ASSERT_EQ(run.trace.size(), 503u) << run.output;
    EXPECT_EQ(run.trace[499].mode, "menu");
    EXPECT_EQ(run.trace[499]["idle"], 500);
    EXPECT_EQ(run.trace[500].mode, "menu");  // the frame that starts attract mode
    EXPECT_EQ(run.trace[500]["menuActive"], 0);
    EXPECT_EQ(run.trace[500]["livePlay"], 0);
    EXPECT_EQ(run.trace[501].mode, "demo");
    EXPECT_EQ(run.trace[501]["idle"], 0);
}

TEST(MainLoop, HeadlessFastSeededRunsAreIdentical) {
    // Each run gets its own directory, since both write a file called trace.jsonl and the second
    // would replace the first before the comparison.
    TempDir a;
    TempDir b;
    // Space and Right are never released, so both stay held until the last frame.
    const std::string script = "3 Return down\n4 Return up\n10 Space down\n40 Right down\n";
    const GameRun first = RunGame(a, script, WithPack({"--frames", "300"}));
    const GameRun second = RunGame(b, script, WithPack({"--frames", "300"}));
    ASSERT_EQ(first.status, 0) << first.output;
    std::ifstream fa(a / "trace.jsonl");
    std::ifstream fb(b / "trace.jsonl");
    // The empty braces make an end-of-stream iterator, so the whole file is read. Comparing raw
    // text also catches differences in key order or formatting, which parsed rows would hide.
    const std::string ta((std::istreambuf_iterator<char>(fa)), {});
    const std::string tb((std::istreambuf_iterator<char>(fb)), {});
    EXPECT_FALSE(ta.empty());
    EXPECT_EQ(ta, tb);
}

// Both refusals must give status 2 and name the culprit, the option in one case and the script
// line in the other. The messages can be searched in output because RunShell joins standard error
// to it.
TEST(MainLoop, BadCommandLinesAndScriptsAreRefusedClearly) {
    TempDir dir;
    const GameRun badOption = RunGame(dir, "", {"--frames", "ten"}, false);
    EXPECT_EQ(badOption.status, 2);
    EXPECT_NE(badOption.output.find("--frames"), std::string::npos);
    const GameRun badScript = RunGame(dir, "1 Jump down\n", {"--frames", "5"}, false);
    EXPECT_EQ(badScript.status, 2);
    EXPECT_NE(badScript.output.find("line 1"), std::string::npos);
}

}  // namespace
}  // namespace orbelune::e2e

namespace orbelune::e2e {
namespace {

// Closing the window (here: the quit request SDL makes of SIGTERM) runs the shutdown sequence and
// ends with status 0.
TEST(MainLoop, AQuitRequestShutsDownWithStatusZero) {
    TempDir dir;
    const auto trace = dir / "trace.jsonl";
    // The command is written out here because the shell needs the process id of a background job
    // to signal it. No frame limit is given, and the final exit passes on the status that wait
    // collected from the game.
    const std::string command = std::string("'") + ORBELUNE_BINARY +
                                "' --headless --fast --trace '" + trace.string() +
                                "' & pid=$!; "
                                // Asked to quit once it runs frames (a loaded machine may take a
                                // while to start it), or after 30 s at the latest.
                                "for i in $(seq 300); do [ -s '" +
                                trace.string() +
                                "' ] && break; sleep 0.1; done; "
                                "kill -TERM $pid; wait $pid; exit $?";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    // A process killed outright by SIGTERM would make wait report 128 + 15 = 143, so 0 shows that
    // the game handled the request itself.
    EXPECT_EQ(WEXITSTATUS(raw), 0);
    const auto rows = ReadTrace(trace);
    ASSERT_FALSE(rows.empty());
    // Rows are numbered from 0, so the last number must be one less than the row count; a lost row
    // would break this.
    EXPECT_EQ(rows.back()["n"], static_cast<long>(rows.size()) - 1);
}

}  // namespace
}  // namespace orbelune::e2e

namespace orbelune::e2e {
namespace {

// The first game runs from pass 3 to Escape at 300, long enough for its state to move away from
// the starting values. The second starts at 305 and is checked in its very first frame, before
// play can change anything.
TEST(MainLoop, ANewGameAfterAnAbandonedOneStartsAfreshAtStageOne) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const GameRun run = RunGame(dir,
                                "3 Return down\n4 Return up\n5 Space down\n"
                                "300 Escape down\n301 Escape up\n305 Return down\n",
                                {"--data", PackDir(), "--frames", "320"});
    ASSERT_EQ(run.trace.size(), 320u) << run.output;
    EXPECT_EQ(run.trace[299]["stage"], 1);
    // A new game reads 1 in its first row, so a clock advancing once per pass from pass 3 would be
    // at 297 here; the bound leaves some slack.
    EXPECT_GT(run.trace[299]["sf"], 290);
    EXPECT_EQ(run.trace[300].mode, "menu");
    const TraceRow& fresh = run.trace[305];
    EXPECT_EQ(fresh.mode, "game");
    EXPECT_EQ(fresh["stage"], 1);
    EXPECT_EQ(fresh["sf"], 1);
    EXPECT_EQ(fresh["score"], 0);
    EXPECT_EQ(fresh["lives"], 5);
    EXPECT_EQ(fresh["energy"], 10);
    EXPECT_EQ(fresh["bEnergy"], 15);
    EXPECT_EQ(fresh["bAlive"], 1);
}

// The boss energy of 10 also tells the mid-boss from stage 1's boss, which starts with 15.
TEST(MainLoop, PracticeStageTwoStartsWithTheMidBoss) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const GameRun run = RunGame(dir, "3 Return down\n4 Return up\n",
                                {"--data", PackDir(), "--frames", "10", "--stage", "2"});
    ASSERT_EQ(run.trace.size(), 10u) << run.output;
    EXPECT_EQ(run.trace[3]["stage"], 2);
    EXPECT_EQ(run.trace[3]["bMid"], 1);
    EXPECT_EQ(run.trace[3]["bEnergy"], 10);
    // The stage is loaded in pass 3, but its music is looked for one row later. Both checks are
    // needed: finding 11 alone would still pass if sound 3 were playing as well.
    const auto& snd = run.trace[4].snd;  // stage 2's music, not stage 1's
    EXPECT_NE(std::find(snd.begin(), snd.end(), 11), snd.end());
    EXPECT_EQ(std::find(snd.begin(), snd.end(), 3), snd.end());
}

}  // namespace
}  // namespace orbelune::e2e
