/*
 * A replay is written as text and read back, and every field must return unchanged. Sample builds
 * the replay that most tests start from, and ExpectSame compares two of them field by field. Moves
 * are kept as runs, each a letter and a number of frames, so the tests also cover the mapping
 * between moves and letters. Damaged texts are mostly made by cutting or editing the sample's
 * text, and each must be refused with a one-line reason.
 */
#include "app/Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelune {
namespace {

Replay Sample() {
    Replay r;
    r.data = "0123456789abcdef";
    r.stage = 2;
    r.invincible = true;
    // Includes 0 and 4294967295, the two ends of the 32-bit range, so a reader using a narrower or
    // signed type would fail.
    r.seeds = {1798887191u, 0u, 4294967295u};
    r.carried.scenery = {{{398, 0}, {796, 0}, {-4, -4}, {1592, 16}, {0, 0}}};
    r.carried.fireStepTimer = 1;
    r.carried.hitTimer = 7;
    r.carried.crashSoundArmed = 0;
    r.played = "2024-05-01T12:34:56";
    r.end = GameEnd::kCleared;
    r.score = 59700;
    r.endStage = 2;
    for (int i = 0; i < 300; ++i) {
        // Horizontal changes every 10 frames, vertical every 50, and fire is held for one frame in
        // 14. Frame 0 fires and frame 1 does not, so runs of a single frame occur beside longer
        // ones.
        r.Add(ShipMoves{i / 10 % 3, i / 50 % 3, i % 14 == 0});
    }
    // One last frame without moves, which has a letter of its own.
    r.Add(std::nullopt);
    // Must be set after the last Add, as the reader checks the moves against this number of
    // frames.
    r.frames = r.MoveCount();
    return r;
}

// A failed ASSERT_EQ leaves only this function, not the calling test. It stands before the loop so
// that differing sizes cannot lead to an index past the end of b.moves.
void ExpectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(a.stage, b.stage);
    EXPECT_EQ(a.invincible, b.invincible);
    EXPECT_EQ(a.seeds, b.seeds);
    EXPECT_TRUE(a.carried == b.carried);
    EXPECT_EQ(a.played, b.played);
    EXPECT_EQ(a.end, b.end);
    EXPECT_EQ(a.frames, b.frames);
    EXPECT_EQ(a.score, b.score);
    EXPECT_EQ(a.endStage, b.endStage);
    ASSERT_EQ(a.moves.size(), b.moves.size());
    for (std::size_t i = 0; i < a.moves.size(); ++i) {
        EXPECT_EQ(a.moves[i].code, b.moves[i].code) << i;
        EXPECT_EQ(a.moves[i].frames, b.moves[i].frames) << i;
    }
}

// Since each letter must decode to the very moves it came from, no two of the 3 x 3 x 2 = 18
// combinations can share one.
TEST(ReplayTest, EveryMoveHasItsOwnLetterAndComesBack) {
    int letters = 0;
    for (int h = 0; h < 3; ++h) {
        for (int v = 0; v < 3; ++v) {
            for (const bool fire : {false, true}) {
                const char code = MoveCode(ShipMoves{h, v, fire});
                const FrameMoves back = MovesOfCode(code);
                ASSERT_TRUE(back.has_value()) << code;
                EXPECT_EQ(back->horizontal, h);
                EXPECT_EQ(back->vertical, v);
                EXPECT_EQ(back->fire, fire);
                ++letters;
            }
        }
    }
    EXPECT_EQ(letters, 18);
    // A frame without moves is the letter S, and S decodes to an empty value rather than to a ship
    // standing still.
    EXPECT_EQ(MoveCode(std::nullopt), 'S');
    EXPECT_FALSE(MovesOfCode('S').has_value());
    // The demo file's "anything else neither" is neither here too.
    EXPECT_EQ(MoveCode(ShipMoves{7, -1, false}), MoveCode(ShipMoves{0, 0, false}));
}

TEST(ReplayTest, AReplayWrittenReadsBackAsItWas) {
    const Replay r = Sample();
    // 300 frames with moves and one without.
    EXPECT_EQ(r.frames, 301);
    const std::string text = ReplayText(r);
    const ReplayRead read = ReadReplay(text);
    ASSERT_TRUE(read.replay.has_value()) << read.error << "\n" << text;
    ExpectSame(*read.replay, r);
    // Writing the read replay again must give the same bytes, which also catches a difference that
    // ExpectSame does not look at.
    EXPECT_EQ(ReplayText(*read.replay), text);
    // Runs are joined: 300 frames of moves changing every frame or few are fewer runs.
    EXPECT_LT(r.moves.size(), 300u);
}

TEST(ReplayTest, WhatEditorsAndLaterGamesAddIsTakenInItsStride) {
    const std::string text = ReplayText(Sample());
    std::string crlf;
    // Turns each line end into a carriage return and line feed, as some editors save it.
    for (const char c : text) {
        crlf += c == '\n' ? "\r\n" : std::string(1, c);
    }
    const std::size_t moves = text.find("moves\n");
    // A comment, a line with an unknown keyword and a blank line go in just before the moves,
    // where the reader must skip them.
    const std::string extra =
        text.substr(0, moves) + "# a comment\nwind 3 4\n\n" + text.substr(moves);
    // The first variant starts with the three bytes of a UTF-8 byte order mark.
    for (const std::string& variant : {"\xEF\xBB\xBF" + text, crlf, extra}) {
        const ReplayRead read = ReadReplay(variant);
        ASSERT_TRUE(read.replay.has_value()) << read.error;
        ExpectSame(*read.replay, Sample());
    }
}

// Each damaged replay gets its own reason, and none is taken for a replay.
TEST(ReplayTest, ADamagedReplayIsRefusedWithItsReason) {
    const std::string whole = ReplayText(Sample());
    // Replaces the whole line that begins with the given word, leaving its line end in place. The
    // search includes the line end before it, so it matches only at the start of a line and cannot
    // reach the first one. The word has to be present in the sample: npos plus 1 wraps to 0, which
    // would replace the first line instead.
    const auto with = [&](const std::string& line, const std::string& by) {
        std::string text = whole;
        const std::size_t at = text.find("\n" + line) + 1;
        return text.replace(at, text.find('\n', at) - at, by);
    };
    // The 6 is the length of "moves\n", so this is where the first move letter stands. Subtracting
    // it again, as one case does, cuts the text before the moves line.
    const std::size_t moves = whole.find("moves\n") + 6;
    struct Case {
        std::string name;
        std::string text;
        std::string error;
    };
    // Each error is a fragment of the message. Several cases change a value just past its limit,
    // such as the seed 4294967296, one more than 32 bits hold, or seventeen seeds where sixteen
    // are allowed.
    const Case cases[] = {
        {"empty", "", "not a replay"},
        {"a picture", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR", "not a replay"},
        {"a demo file", "0 1 0 1\n1 1 0 0\n", "not a replay"},
        {"another program's", "orbelune replays 1\n", "not a replay"},
        {"no version", "orbelune replay\n", "line 1: expected \"orbelune replay 1\""},
        {"a later version", "orbelune replay 2\nwhatever comes\n", "a replay of version 2"},
        {"cut in its header", whole.substr(0, whole.find("ship")), "truncated: it ends before"},
        {"cut in its moves", whole.substr(0, moves + 20), "truncated: its moves stop after"},
        {"cut before its moves", whole.substr(0, moves - 6), "truncated: it ends before"},
        {"more moves than frames", whole + "A5\n", "more moves than the 301 frames"},
        {"a letter that is no move", whole.substr(0, moves) + "Z\n", "expected a move letter"},
        {"a run of no frames", whole.substr(0, moves) + "A0\n", "a run of 0 or more than"},
        {"a run beyond any game", whole.substr(0, moves) + "A99999999999\n", "a run of 0"},
        {"short digest", with("data", "data 0123"), "line 2: expected data 16 hex digits"},
        {"stage 3", with("stage", "stage 3"), "expected stage 1 or 2"},
        {"invincible maybe", with("invincible", "invincible maybe"), "expected invincible yes"},
        {"a seed past 32 bits", with("seeds", "seeds 4294967296"), "expected seeds at most 16"},
        {"seventeen seeds", with("seeds", "seeds 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1"),
         "expected seeds"},
        {"nine scenery numbers", with("scenery", "scenery 1 2 3 4 5 6 7 8 9"), "expected scenery"},
        {"scenery far away", with("scenery", "scenery 99999999 0 0 0 0 0 0 0 0 0"),
         "expected scenery"},
        {"a ship clock too high", with("ship", "ship 0 5000 1"), "expected ship"},
        {"a date of letters", with("played", "played yesterday"), "expected played"},
        {"an unknown end", with("end", "end won 301 59700 2"), "expected end gameover"},
        {"an end past the frames a replay holds", with("end", "end cleared 1000001 59700 2"),
         "expected end"},
        {"a negative score", with("end", "end cleared 301 -1 2"), "expected end"},
        {"two stage lines", with("stage", "stage 2\nstage 2"), "expected one stage line"},
        {"no digest", with("data", "# no data"), "no data line before its moves"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReplayRead read = ReadReplay(c.text);
        EXPECT_FALSE(read.replay.has_value());
        EXPECT_NE(read.error.find(c.error), std::string::npos) << read.error;
        // The reason has to stay on one line, even for input with line ends of its own.
        EXPECT_EQ(read.error.find('\n'), std::string::npos) << "one line: " << read.error;
    }
}

// The fields are frame number, horizontal, vertical and fire. A frame without moves is written
// with zeros, so in this format it looks the same as a ship that does nothing.
TEST(ReplayTest, TheDemoFileLineOfAFrame) {
    EXPECT_EQ(DemoLine(0, ShipMoves{1, 2, true}), "0 1 2 1\n");
    EXPECT_EQ(DemoLine(41, ShipMoves{0, 1, false}), "41 0 1 0\n");
    EXPECT_EQ(DemoLine(42, std::nullopt), "42 0 0 0\n");
}

}  // namespace
}  // namespace orbelune
