// Keeping games through the real binary: off by default, so that nothing is written; on, every
// finished game is kept and the best are listed and played; two games at once lose nothing.
#include <gtest/gtest.h>
#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "e2e/Replays.h"

namespace orbelune::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> AllFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        files.push_back(fs::relative(e.path(), root).string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// A whole game lost to its last life, back to the title menu and on into the attract demo.
TEST(KeptGames, WithKeepingOffAWholeGameWritesNoFile) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-keep-off");
    const Isolated game{dir};
    const GameRun run = game.Run("3 Return down\n4 Return up\n3 Space down\n", {"--frames", "9000"},
                                 (dir / "trace.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Lines(run.output, "orbelune: game over in stage 1, score "), 1) << run.output;
    EXPECT_EQ(Lines(run.output, "kept"), 0) << run.output;
    EXPECT_EQ(run.output.find("orbelune: "), run.output.rfind("orbelune: ")) << run.output;
    long lastGame = 0;
    for (long i = 0; i < static_cast<long>(run.trace.size()); ++i) {
        lastGame = run.trace[i].mode == "game" ? i : lastGame;
    }
    ASSERT_LT(lastGame + 1, static_cast<long>(run.trace.size()));
    EXPECT_EQ(run.trace[lastGame + 1].mode, "menu") << "back at the title menu";
    EXPECT_TRUE(std::any_of(run.trace.begin() + lastGame, run.trace.end(), [](const TraceRow& r) {
        return r.mode == "demo";
    })) << "and on into its demo";
    // Only what the test itself put there: the script, the trace and the empty home.
    EXPECT_EQ(AllFiles(dir.path()), (std::vector<std::string>{"home", "script.txt", "trace.jsonl"}))
        << "nothing in the home, settings, state or pictures folders";
}

TEST(KeptGames, EveryFinishedGameIsKeptTheBestListedAndTheBestPlaysBack) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-keep-on");
    const Isolated game{dir};
    game.KeepGames();
    // A table some other program left: told once, kept aside, and a new one begun.
    fs::create_directories(game.State());
    std::ofstream(game.State() / "scores.txt") << "HIGH SCORES\nAAA 100000\n";
    // Three games left with Escape, the longest scoring most; the program ends in a fourth.
    const std::string script = Weave(3, 400) + "400 Escape down\n401 Escape up\n" +
                               Weave(410, 2400) + "2800 Escape down\n2801 Escape up\n" +
                               Weave(2810, 1200) + "4000 Escape down\n4001 Escape up\n" +
                               Weave(4010, 100);
    const GameRun run = game.Run(script, {"--frames", "4100"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Lines(run.output, "cannot be used (not a score table"), 1) << run.output;
    EXPECT_TRUE(fs::exists(game.State() / "scores.txt.bad"));
    EXPECT_EQ(Lines(run.output, "orbelune: left with Escape in stage 1, score "), 3) << run.output;
    EXPECT_EQ(Lines(run.output, ", the 1st best kept"), 2) << run.output;
    EXPECT_EQ(Lines(run.output, ", the 2nd best kept"), 1) << run.output;
    std::vector<std::string> replays;
    for (const auto& e : fs::directory_iterator(game.State() / "replays")) {
        replays.push_back(e.path().filename().string());
    }
    EXPECT_EQ(replays.size(), 3u) << "the game the program ended in is not kept";

    const GameRun scores = game.Run("", {"--scores"});
    ASSERT_EQ(scores.status, 0) << scores.output;
    EXPECT_EQ(Lines(scores.output, "  1      left with Escape"), 3) << scores.output;
    EXPECT_EQ(Lines(scores.output, (game.State() / "replays").string() + "/"), 3) << scores.output;
    EXPECT_EQ(scores.output.find(" 1. "), scores.output.find('\n') + 1) << scores.output;

    const GameRun best = game.Run("", {"--play", "best"});
    EXPECT_EQ(best.status, 0) << best.output;
    EXPECT_EQ(Lines(best.output,
                    " played back as recorded: left with Escape in stage 1 at "
                    "frame 2390, score "),
              1)
        << best.output;

    // A table the game cannot read is said once and is status 1 for --scores.
    std::ofstream(game.State() / "scores.txt") << "orbelune scores 1\nnot a game\n";
    const GameRun damaged = game.Run("", {"--scores"});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_EQ(Lines(damaged.output, "line 2: expected SCORE STAGE HOW PLAYED REPLAY"), 1)
        << damaged.output;
}

// Two programs end a game while a third holds the table's lock: neither writes the table while
// it is held, and once it is let go both games are in it.
TEST(KeptGames, TwoGamesEndingAtOnceLoseNoEntry) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-keep-two");
    const Isolated game{dir};
    game.KeepGames();
    fs::create_directories(game.State());
    const int lock = ::open((game.State() / "scores.lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    std::vector<std::thread> players;
    std::vector<GameRun> runs(2);
    for (int i = 0; i < 2; ++i) {
        players.emplace_back([&, i] {
            TempDir own("orbelune-keep-two-run");
            // The same state folder, a script and trace of its own.
            const Isolated other{own};
            fs::create_directories(own / "state");
            fs::remove_all(own / "state");
            fs::create_directory_symlink(dir / "state", own / "state");
            fs::create_directories(own / "config");
            fs::remove_all(own / "config");
            fs::create_directory_symlink(dir / "config", own / "config");
            runs[i] =
                other.Run(Weave(3, 100 + 50 * i) + std::to_string(103 + 50 * i) + " Escape down\n",
                          {"--frames", std::to_string(110 + 50 * i)});
        });
    }
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_FALSE(fs::exists(game.State() / "scores.txt")) << "written under another's lock";
    ::flock(lock, LOCK_UN);
    ::close(lock);
    for (std::thread& t : players) {
        t.join();
    }
    for (const GameRun& run : runs) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(Lines(run.output, "best kept"), 1) << run.output;
    }
    const std::string table = ReadText(game.State() / "scores.txt");
    EXPECT_EQ(Lines(table, " escape "), 2) << table;
}

// KEEP GAMES turned on in the pause menu keeps the game in play from then on; without SAVE the
// settings file is never written.
TEST(KeptGames, TurnedOnInThePauseMenuTheGameInPlayIsKeptAndNoSettingsAreWritten) {
    TempDir dir("orbelune-keep-menu");
    const Isolated game{dir};
    std::string script = "3 Return down\n4 Return up\n";
    long pass = 60;
    // P, OPTIONS, down to KEEP GAMES, turned on, back to the game; Escape later.
    for (const char* key : {"P", "Down", "Return", "Down", "Down", "Down", "Down", "Down", "Down",
                            "Return", "Escape", "Escape"}) {
        script += std::to_string(pass) + " " + key + " down\n" + std::to_string(pass + 1) + " " +
                  key + " up\n";
        pass += 4;
    }
    script += std::to_string(pass + 40) + " Escape down\n";
    const GameRun run =
        game.Run(script, {"--frames", std::to_string(pass + 50)}, (dir / "trace.jsonl").string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.trace[pass - 10]["menu"], 3);
    EXPECT_EQ(run.trace[pass - 10]["entry"], 6) << "KEEP GAMES";
    EXPECT_EQ(
        Lines(run.output, "orbelune: left with Escape in stage 1, score 0, the 1st best kept"), 1)
        << run.output;
    EXPECT_EQ(std::distance(fs::directory_iterator(game.State() / "replays"), {}), 1);
    EXPECT_FALSE(fs::exists(dir / "config")) << "no settings written without SAVE";
}

}  // namespace
}  // namespace orbelune::e2e
