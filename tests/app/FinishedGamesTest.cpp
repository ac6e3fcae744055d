#include "app/FinishedGames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace orbelune {
namespace {

Replay Ended(GameEnd end, int score) {
    Replay r;
    r.data = "0123456789abcdef";
    r.played = "2024-05-01T12:00:00";
    r.end = end;
    r.score = score;
    r.endStage = 1;
    r.Add(ShipMoves{});
    r.frames = 1;
    return r;
}

std::string LastLine(const std::string& text) {
    std::istringstream lines(text);
    std::string line, last;
    while (std::getline(lines, line)) {
        last = line;
    }
    return last;
}

// The one line a finished game gives, by how it ended and whether it could be kept.
TEST(FinishedGamesTest, EachGameEndsInOneLineThatSaysWhetherItWasKept) {
    test::TempDir dir("orbelune-finished");
    std::ofstream(dir / "plain") << "in the way";
    struct Case {
        GameEnd end;
        bool keep;
        std::filesystem::path folder;
        std::string last;  // the last line said; empty: nothing said
        bool kept;         // the folder holds the game after
    };
    const Case cases[] = {
        {GameEnd::kGameOver, false, dir / "off", "orbelune: game over in stage 1, score 100",
         false},
        {GameEnd::kEscape, true, dir / "on",
         "orbelune: left with Escape in stage 1, score 100, the 1st best kept", true},
        {GameEnd::kCleared, true, dir / "plain" / "state",
         "orbelune: cleared in stage 1, score 100, not kept", false},
        {GameEnd::kQuit, true, dir / "quit", "", false},  // the program ended: no score to tell
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        FinishedGames(std::nullopt, c.folder).Finished(Ended(c.end, 100), c.keep, err);
        EXPECT_EQ(LastLine(err.str()), c.last) << err.str();
        EXPECT_EQ(std::filesystem::exists(c.folder / "scores.txt"), c.kept) << c.folder;
    }
}

// Why a game could not be kept comes first, then its line.
TEST(FinishedGamesTest, AGameThatCannotBeKeptSaysWhyBeforeItsLine) {
    test::TempDir dir("orbelune-finished");
    std::ofstream(dir / "plain") << "in the way";
    std::ostringstream err;
    FinishedGames(std::nullopt, dir / "plain" / "state")
        .Finished(Ended(GameEnd::kGameOver, 5), true, err);
    EXPECT_EQ(err.str().find("orbelune: cannot keep the game in " +
                             (dir / "plain" / "state").string() + ": "),
              0u)
        << err.str();
}

}  // namespace
}  // namespace orbelune
