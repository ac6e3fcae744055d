/*
 * Finished games are put into a table of at most ten, ordered from the highest score down, which
 * is written as text and read back. Add returns the place a game got, counted from 1, or 0 if it
 * did not get in. The reader holds a file to the same count and order, and it accepts only plain
 * replay names, so that a table cannot point outside the replays folder.
 */
#include "app/ScoreTable.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelune {
namespace {

// The stage follows from the score: above 30000 it is 2, otherwise 1. The name becomes the
// replay's file name, by which the tests tell entries apart.
ScoreEntry Entry(int score, const std::string& name, GameEnd end = GameEnd::kGameOver) {
    return {score, score > 30000 ? 2 : 1, end, "2024-05-01T12:34:56", name + ".replay"};
}

std::vector<std::string> Names(const ScoreTable& t) {
    std::vector<std::string> names;
    for (const ScoreEntry& e : t.entries) {
        names.push_back(e.replay);
    }
    return names;
}

TEST(ScoreTableTest, AGameTakesItsPlaceBelowEveryEqualOrBetterScore) {
    ScoreTable t;
    EXPECT_EQ(t.Add(Entry(20400, "a")), 1);
    EXPECT_EQ(t.Add(Entry(59700, "b", GameEnd::kCleared)), 1);
    EXPECT_EQ(t.Add(Entry(20400, "c")), 3) << "an equal score comes after the one made first";
    EXPECT_EQ(t.Add(Entry(0, "d", GameEnd::kEscape)), 4);
    // Scores 1000 to 1005 each land above the one before and below the two 20400s, which leaves f5
    // first among them. They fill the table to ten, with d last at 0.
    for (int i = 0; i < 6; ++i) {
        t.Add(Entry(1000 + i, "f" + std::to_string(i)));
    }
    ASSERT_EQ(t.entries.size(), 10u);
    // It equals d's score and so would come after it, in an eleventh place that does not exist.
    EXPECT_EQ(t.Add(Entry(0, "late")), 0) << "a full table keeps its ten";
    // Above it stand b, a, c, f5, f4 and f3, which makes 7. The table was full, so d drops out at
    // the bottom.
    EXPECT_EQ(t.Add(Entry(1003, "g")), 7) << "after the 1003 made before it";
    ASSERT_EQ(t.entries.size(), 10u);
    EXPECT_EQ(Names(t), (std::vector<std::string>{"b.replay", "a.replay", "c.replay", "f5.replay",
                                                  "f4.replay", "f3.replay", "g.replay", "f2.replay",
                                                  "f1.replay", "f0.replay"}));
}

TEST(ScoreTableTest, ATableWrittenReadsBackAsItWas) {
    ScoreTable t;
    t.Add(Entry(59700, "20240501-123456", GameEnd::kCleared));
    t.Add(Entry(20400, "20240502-080000-2"));
    t.Add(Entry(0, "20240503-090000", GameEnd::kEscape));
    const ScoreTableRead read = ReadScoreTable(ScoreTableText(t));
    ASSERT_TRUE(read.table.has_value()) << read.error;
    // Comparing the written texts covers all the fields that are saved, not only the names.
    EXPECT_EQ(ScoreTableText(*read.table), ScoreTableText(t));
    EXPECT_EQ(Names(*read.table), Names(t));
    // A table without games must be readable too, and is not the same as an empty file, which is
    // refused below.
    const ScoreTableRead none = ReadScoreTable(ScoreTableText(ScoreTable{}));
    ASSERT_TRUE(none.table.has_value());
    EXPECT_TRUE(none.table->entries.empty());
}

TEST(ScoreTableTest, ADamagedOrForeignTableIsRefusedWithItsReason) {
    const std::string head = "orbelune scores 1\n";
    const std::string good = "20400 1 gameover 2024-05-01T12:34:56 20240501-123456.replay\n";
    std::string eleven = head;
    for (int i = 0; i < 11; ++i) {
        eleven += good;
    }
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "an empty file"},
        {"another program's", "[scores]\nbest=1\n", "not a score table"},
        {"a later version", "orbelune scores 2\n", "a score table of another version"},
        {"four fields", head + "20400 1 gameover 2024-05-01T12:34:56\n", "line 2: expected"},
        {"six fields", head + "20400 1 gameover 2024 x.replay y\n", "line 2: expected"},
        {"a score of letters", head + "lots 1 gameover 2024-05-01 a.replay\n", "line 2"},
        {"stage 3", head + "1 3 gameover 2024-05-01 a.replay\n", "line 2"},
        {"an unknown end", head + "1 1 won 2024-05-01 a.replay\n", "line 2"},
        {"a replay outside its folder", head + "1 1 escape 2024-05-01 ../../x.replay\n", "line 2"},
        {"a replay of another kind", head + "1 1 escape 2024-05-01 notes.txt\n", "line 2"},
        {"eleven games", eleven, "line 12: more than 10 games"},
        {"out of order", head + "1 1 escape 2024-05-01 a.replay\n" + good,
         "line 3: a better score below a worse one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScoreTableRead read = ReadScoreTable(c.text);
        EXPECT_FALSE(read.table.has_value());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
    }
}

TEST(ScoreTableTest, OnlyPlainNamesInTheReplaysFolderAreReplays) {
    for (const char* name : {"20240501-123456.replay", "20240501-123456-2.replay", "a.replay"}) {
        EXPECT_TRUE(IsKeptReplayName(name)) << name;
    }
    // Refused are names with a slash, a leading dot, a space or another ending, as well as the
    // bare extension and the empty name.
    for (const char* name : {".replay", "../a.replay", "a/b.replay", "/etc/passwd", ".a.replay",
                             "a.replay.txt", "a b.replay", ""}) {
        EXPECT_FALSE(IsKeptReplayName(name)) << name;
    }
    // 60 letters plus the 7 of the extension make 67 characters.
    EXPECT_FALSE(IsKeptReplayName(std::string(60, 'a') + ".replay")) << "too long";
}

TEST(ScoreTableTest, TheListingNamesEachGameAndWhereItsReplayIs) {
    ScoreTable t;
    t.Add(Entry(59700, "20240501-123456", GameEnd::kCleared));
    t.Add(Entry(400, "20240502-080000", GameEnd::kEscape));
    // The folder is only text to put before each replay name; none of these replays exist on disk.
    const std::string listing = ScoreListing(t, "/state/replays");
    // The score is aligned to the right, and the T between date and time is shown as a space.
    EXPECT_NE(listing.find(" 1.  59700  2      cleared                 2024-05-01 12:34:56  "
                           "/state/replays/20240501-123456.replay\n"),
              std::string::npos)
        << listing;
    EXPECT_NE(listing.find(" 2.    400  1      left with Escape"), std::string::npos) << listing;
    EXPECT_EQ(ScoreListing(ScoreTable{}, "/state/replays"), "No games kept yet.\n");
}

}  // namespace
}  // namespace orbelune
