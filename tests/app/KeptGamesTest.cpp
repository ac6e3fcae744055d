/*
 * Gives finished games to KeptGames::Keep in a temporary state folder, then checks what is on disk
 * and what was said on the error stream. Game builds a one-frame replay whose score decides its
 * place in the table and whose time shows up in its file name. Files and Text look at the disk
 * directly, while Table() reads the score table back through the class itself.
 */
#include "app/KeptGames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "TempDir.h"
#include "app/FakeEnv.h"

namespace orbelune {
namespace {

namespace fs = std::filesystem;

// `second` counts from 12:00:00, so 90 becomes 12:01:30; below 3600 the minutes stay at two
// digits.
Replay Game(int score, int second) {
    Replay r;
    r.data = "0123456789abcdef";
    char played[32];
    std::snprintf(played, sizeof played, "2024-05-01T12:%02d:%02d", second / 60, second % 60);
    r.played = played;
    r.end = GameEnd::kGameOver;
    r.score = score;
    r.Add(ShipMoves{});
    r.frames = 1;
    return r;
}

// A set, since directory_iterator gives no fixed order; the iterator throws if the folder does not
// exist.
std::set<std::string> Files(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        names.insert(e.path().filename().string());
    }
    return names;
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(KeptGamesTest, TheStateFolderFollowsTheBaseDirectoryRules) {
    using test::FakeEnv;
    // A relative XDG_STATE_HOME counts as unset, so HOME decides; with neither variable the path
    // is empty.
    const std::map<std::string, std::string> both = {{"XDG_STATE_HOME", "/s"}, {"HOME", "/h"}};
    const std::map<std::string, std::string> relative = {{"XDG_STATE_HOME", "s"}, {"HOME", "/h"}};
    const std::map<std::string, std::string> none;
    EXPECT_EQ(StateFolder(FakeEnv(both)), fs::path("/s/orbelune"));
    EXPECT_EQ(StateFolder(FakeEnv(relative)), fs::path("/h/.local/state/orbelune"));
    EXPECT_EQ(StateFolder(FakeEnv(none)), fs::path());
}

// Sixty games: the last fifty are kept, and so is every game in the table of the ten best, the
// oldest among them too.
TEST(KeptGamesTest, KeepsTheLastFiftyGamesAndEveryOneInTheTable) {
    test::TempDir dir("orbelune-kept");
    KeptGames kept(dir / "state");
    std::ostringstream err;
    std::vector<std::string> names;
    for (int i = 0; i < 60; ++i) {
        // The first ten score best; two games share a second.
        const int second = i < 30 ? i : i - 1;
        // The first ten score 100000 down to 99991 and take places 1 to 10 in turn. The rest score
        // 10 to 59, too low for the full table, so their place is 0. Games 29 and 30 both fall on
        // second 29, which gives the later one its -2 suffix.
        const KeptGames::Kept k = kept.Keep(Game(i < 10 ? 100000 - i : i, second), err);
        ASSERT_TRUE(k.ok) << err.str();
        names.push_back(k.replay.filename().string());
        EXPECT_EQ(k.place, i < 10 ? i + 1 : 0) << i;
        ASSERT_TRUE(fs::exists(k.replay));
    }
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(names[30], "20240501-120029-2.replay") << "a second game in the same second";
    std::set<std::string> expected;
    for (int i = 0; i < 60; ++i) {
        // With fifty last games, these are numbers 10 to 59; numbers 0 to 9 stay only because the
        // table names them.
        if (i < 10 || i >= 60 - KeptGames::kLastGames) {
            expected.insert(names[i]);
        }
    }
    EXPECT_EQ(Files(kept.ReplayFolder()), expected);
    const ScoreTableRead table = kept.Table();
    ASSERT_TRUE(table.table.has_value()) << table.error;
    ASSERT_EQ(table.table->entries.size(), 10u);
    EXPECT_EQ(table.table->entries.front().replay, names[0]);
    EXPECT_EQ(table.table->entries.front().score, 100000);
    EXPECT_EQ(Files(dir / "state"),
              (std::set<std::string>{"replays", "scores.lock", "scores.txt"}));
}

// A table the game cannot read is said once, kept aside, and a new one started with the game.
TEST(KeptGamesTest, ADamagedTableIsToldKeptAsideAndStartedAfresh) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> put;
        std::string said;
    };
    const Case cases[] = {
        {"foreign", [](const fs::path& f) { std::ofstream(f) << "[high scores]\nme=1\n"; },
         "not a score table"},
        {"later", [](const fs::path& f) { std::ofstream(f) << "orbelune scores 7\n"; },
         "a score table of another version"},
        {"a bad line",
         [](const fs::path& f) { std::ofstream(f) << "orbelune scores 1\n12 1 gameover\n"; },
         "line 2: expected SCORE STAGE HOW PLAYED REPLAY"},
        {"too large",
         [](const fs::path& f) {
             // 64 KiB is 65536 bytes, so 70000 characters go past it.
             std::ofstream(f) << "orbelune scores 1\n" << std::string(70000, '#') << "\n";
         },
         "larger than 64 KiB"},
        {"a folder", [](const fs::path& f) { fs::create_directories(f / "x"); },
         "a folder, not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each row keeps one row's table and .bad copy out of the next.
        test::TempDir dir("orbelune-damaged");
        KeptGames kept(dir.path());
        c.put(kept.TableFile());
        std::ostringstream err;
        const KeptGames::Kept k = kept.Keep(Game(500, 1), err);
        EXPECT_TRUE(k.ok);
        EXPECT_EQ(k.place, 1);
        const std::string table = kept.TableFile().string();
        const std::string said = err.str();
        EXPECT_TRUE(said.starts_with("orbelune: the score table " + table + " cannot be used ("))
            << said;
        EXPECT_TRUE(said.ends_with("); kept aside as " + table + ".bad and a new one started\n"))
            << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
        EXPECT_TRUE(fs::exists(table + ".bad"));
        const ScoreTableRead fresh = kept.Table();
        ASSERT_TRUE(fresh.table.has_value()) << fresh.error;
        ASSERT_EQ(fresh.table->entries.size(), 1u);
        EXPECT_EQ(fresh.table->entries[0].score, 500);
        // Told once: the next game finds the new table.
        std::ostringstream again;
        // 700 beats the 500 kept above, so it takes first place; the empty message shows that the
        // new table was read without complaint.
        EXPECT_EQ(kept.Keep(Game(700, 2), again).place, 1);
        EXPECT_EQ(again.str(), "");
    }
}

TEST(KeptGamesTest, AFolderThatCannotBeMadeKeepsNothingAndSaysWhy) {
    test::TempDir dir("orbelune-nostate");
    std::ofstream(dir / "file") << "in the way";
    // No folder can be made beneath an ordinary file, whatever the user's rights, so this fails
    // for root too.
    KeptGames kept(dir / "file" / "orbelune");
    std::ostringstream err;
    EXPECT_FALSE(kept.Keep(Game(1, 1), err).ok);
    EXPECT_NE(err.str().find("cannot keep the game in " + (dir / "file").string()),
              std::string::npos)
        << err.str();
    // The file in the way must survive the failed attempt.
    EXPECT_EQ(Text(dir / "file"), "in the way");
}

}  // namespace
}  // namespace orbelune
