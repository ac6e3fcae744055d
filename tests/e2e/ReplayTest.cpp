// Replays through the real binary: a game recorded as a player plays it plays back frame for
// frame, and a replay that cannot be used, or that ends elsewhere, says so.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>

#include "app/ReplayLink.h"
#include "boss/Random.h"
#include "e2e/Replays.h"
#include "game/StageLoader.h"

namespace orbelune::e2e {
namespace {

namespace fs = std::filesystem;

// Everything the trace says of a frame but the pass number and the sounds playing (a played
// game starts without the menu's key sound).
void ExpectSameFrames(const std::vector<TraceRow>& recorded, const std::vector<TraceRow>& played) {
    ASSERT_EQ(played.size(), recorded.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        ASSERT_EQ(played[i].mode, recorded[i].mode) << "game frame " << i;
        auto a = recorded[i].v;
        auto b = played[i].v;
        a.erase("n");
        b.erase("n");
        ASSERT_EQ(b, a) << "game frame " << i;
    }
}

std::string WithLine(std::string text, const std::string& key, const std::string& line) {
    const std::size_t at = text.find("\n" + key + " ") + 1;
    return text.replace(at, text.find('\n', at) - at, line);
}

// A session as a player has it: the attract demo runs and is left, a first game is left with
// Escape while the ship fires, and a second one flies on into the stage-1 boss's fight, whose
// random choices start from the clock (no --seed). Each game is its own replay, and each plays
// back frame for frame.
TEST(Replay, GamesRecordedWithoutASeedPlayBackFrameForFrame) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-replay");
    const Isolated game{dir};
    const std::string script = "700 Escape down\n701 Escape up\n" + Weave(710, 290) +
                               "1000 Escape down\n1001 Escape up\n1002 Space up\n" +
                               Weave(1010, 6800) + "7810 Escape down\n7811 Escape up\n";
    const auto record = dir / "run.replay";
    const GameRun session =
        game.Run(script, {"--invincible", "--frames", "7820", "--record", record.string()},
                 (dir / "session.jsonl").string());
    ASSERT_EQ(session.status, 0) << session.output;
    ASSERT_EQ(session.trace.size(), 7820u);
    EXPECT_EQ(session.trace[600].mode, "demo");
    EXPECT_EQ(Lines(session.output, "orbelune: left with Escape in stage 1, score "), 2)
        << session.output;
    EXPECT_EQ(Lines(session.output, "; recorded in " + record.string()), 1) << session.output;
    EXPECT_EQ(Lines(session.output, "; recorded in " + (dir / "run-2.replay").string()), 1)
        << session.output;
    EXPECT_FALSE(fs::exists(dir / "run-3.replay"));
    const std::string second = ReadText(dir / "run-2.replay");
    EXPECT_TRUE(std::regex_search(second, std::regex("\nseeds [0-9]+"))) << second.substr(0, 300);
    EXPECT_NE(second.find("\ninvincible yes\n"), std::string::npos);

    const struct {
        fs::path file;
        long from, to;  // the session's passes of its game
    } games[] = {{record, 700, 1001}, {dir / "run-2.replay", 1001, 7820}};
    for (const auto& g : games) {
        SCOPED_TRACE(g.file.string());
        const GameRun played =
            game.Run("", {"--play", g.file.string()}, (dir / "played.jsonl").string());
        EXPECT_EQ(played.status, 0) << played.output;
        EXPECT_EQ(Lines(played.output, " played back as recorded: left with Escape"), 1)
            << played.output;
        ExpectSameFrames(GameFrames(session.trace, g.from, g.to), played.trace);
        EXPECT_EQ(played.trace.back().mode, "game") << "it ends where the game ended";
    }

    // The seeds and what the game took over are what make it the same game: played with
    // others, the boss flies elsewhere, and a first game after the demo starts otherwise.
    const auto differs = [](const std::vector<TraceRow>& a, const std::vector<TraceRow>& b,
                            std::vector<std::string> keys) {
        for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            for (const std::string& key : keys) {
                if (a[i].v.at(key) != b[i].v.at(key)) {
                    return true;
                }
            }
        }
        return a.size() != b.size();
    };
    // A seed whose first draw sends the stage-1 boss down another path than the recorded one's.
    const std::uint32_t recorded = std::stoul(second.substr(second.find("\nseeds ") + 7));
    const auto firstPath = [](std::uint32_t seed) {
        Random random;
        random.Seed(seed);
        return random.Next() % kStage1Boss.pathCount;
    };
    std::uint32_t other = 1;
    while (firstPath(other) == firstPath(recorded)) {
        ++other;
    }
    std::ofstream(dir / "seeds.replay")
        << WithLine(second, "seeds", "seeds " + std::to_string(other));
    const GameRun seeds =
        game.Run("", {"--play", (dir / "seeds.replay").string()}, (dir / "seeds.jsonl").string());
    EXPECT_TRUE(differs(GameFrames(session.trace, 1001, 7820), GameFrames(seeds.trace),
                        {"bX", "bY", "bPath"}))
        << seeds.output;
    std::ofstream(dir / "fresh.replay") << WithLine(
        WithLine(ReadText(record), "scenery", "scenery 0 0 0 0 0 0 0 0 0 0"), "ship", "ship 0 0 1");
    const GameRun fresh =
        game.Run("", {"--play", (dir / "fresh.replay").string()}, (dir / "fresh.jsonl").string());
    EXPECT_TRUE(differs(GameFrames(session.trace, 700, 1001), GameFrames(fresh.trace),
                        {"x", "y", "ready", "pshots", "hitTimer", "inPlay"}))
        << fresh.output;
}

// A replay of a lost game and one of a cleared game end as they ended; both travel as links.
TEST(Replay, AGameOverAndAClearedGameEndAsRecordedAlsoFromALink) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-replay-ends");
    const Isolated game{dir};
    const struct {
        const char* name;
        std::vector<std::string> options;
        long frames;
        const char* said;
        bool asAddress;
    } cases[] = {
        {"lost", {}, 12000, "game over in stage 1", true},
        {"cleared", {"--invincible"}, 40000, "cleared in stage 2", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir / (std::string(c.name) + ".replay");
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"--frames", std::to_string(c.frames), "--record", file.string()});
        const GameRun live = game.Run(Weave(3, c.frames), args, (dir / "live.jsonl").string());
        ASSERT_EQ(live.status, 0) << live.output;
        ASSERT_EQ(Lines(live.output, std::string("orbelune: ") + c.said + ", score "), 1)
            << live.output;
        const GameRun linked = RunShell(Quote(ORBELUNE_BINARY) + " --link " + Quote(file));
        ASSERT_EQ(linked.status, 0) << linked.output;
        const std::string link = linked.output.substr(0, linked.output.find('\n'));
        ASSERT_TRUE(link.starts_with("r=")) << linked.output;
        EXPECT_LT(link.size(), kMaxLinkBytes) << "a whole game fits in an address";
        std::vector<std::string> sources = {file.string(), link};
        if (c.asAddress) {
            sources.push_back("https://example.org/orbelune.html#" + link);
        }
        for (const std::string& source : sources) {
            const GameRun played =
                game.Run("", {"--play", source}, (dir / "played.jsonl").string());
            EXPECT_EQ(played.status, 0) << played.output;
            EXPECT_EQ(Lines(played.output, std::string(" played back as recorded: ") + c.said), 1)
                << played.output;
            ExpectSameFrames(GameFrames(live.trace), played.trace);
        }
    }
}

// Each replay that cannot be played is named once with why, and the game does not start.
TEST(Replay, AReplayThatCannotBeUsedOrEndsElsewhereSaysSoInOneLine) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-replay-bad");
    const Isolated game{dir};
    const auto good = dir / "good.replay";
    ASSERT_EQ(game.Run(Weave(3, 300) + "300 Escape down\n",
                       {"--frames", "310", "--record", good.string()})
                  .status,
              0);
    const std::string text = ReadText(good);
    std::smatch end;
    ASSERT_TRUE(std::regex_search(text, end, std::regex("\nend escape ([0-9]+) ([0-9]+) 1\n")))
        << text;
    const std::string frames = end[1].str();
    const auto put = [&](const std::string& name, const std::string& content) {
        std::ofstream(dir / name, std::ios::binary) << content;
        return (dir / name).string();
    };
    fs::create_directories(dir / "folder.replay");
    std::ofstream(dir / "huge.replay") << std::string(5 * 1024 * 1024, 'A');
    // The same data but its title picture: other data, the same game.
    const auto other = dir / "other-data";
    fs::copy(PackDir(), other, fs::copy_options::recursive);
    std::ofstream(other / "Image" / "Start1.bmp", std::ios::app) << "x";
    std::string link = LinkText(text);
    link[link.size() / 2] = link[link.size() / 2] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string said;
    };
    const Case cases[] = {
        {"missing", {"--play", (dir / "none.replay").string()}, 2, "no such replay"},
        {"a folder", {"--play", (dir / "folder.replay").string()}, 2, "a folder, not a file"},
        {"a device", {"--play", "/dev/zero"}, 2, "not a regular file"},
        {"empty", {"--play", put("empty.replay", "")}, 2, "not a replay"},
        {"a demo file", {"--play", PackDir() + "/Image/Demo.dmo"}, 2, "not a replay"},
        {"cut in half",
         {"--play", put("half.replay", text.substr(0, text.size() / 2))},
         2,
         "truncated: "},
        {"a later version",
         {"--play", put("v9.replay", "orbelune replay 9\n")},
         2,
         "a replay of version 9"},
        {"a changed field",
         {"--play", put("stage.replay", WithLine(text, "stage", "stage 9"))},
         2,
         "expected stage 1 or 2"},
        {"larger than any replay",
         {"--play", (dir / "huge.replay").string()},
         2,
         "larger than any replay"},
        {"a damaged link", {"--play", link}, 2, "a damaged replay link"},
        {"the link of no replay", {"--play", LinkText("hello")}, 2, "not a replay"},
        {"no kept game", {"--play", "best"}, 2, "no games kept yet"},
        {"exported from nothing",
         {"--export-demo", (dir / "none.replay").string(), (dir / "demo.dmo").string()},
         2,
         "no such replay"},
        {"a score it never made",
         {"--play",
          put("score.replay", WithLine(text, "end", "end escape " + frames + " 99999 1"))},
         4,
         "did not play back as recorded: left with Escape in stage 1 at frame " + frames},
        {"a game over it never had",
         {"--play", put("over.replay", WithLine(text, "end", "end gameover " + frames + " 0 1"))},
         4,
         "did not play back as recorded: still in play at frame " + frames},
        {"other data",
         {"--play", good.string(), "--data", other.string()},
         0,
         "was recorded on other data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameRun run = game.Run("", c.args, (dir / "t.jsonl").string());
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_EQ(Lines(run.output, c.said), 1) << run.output;
        if (c.status == 2) {
            EXPECT_EQ(Lines(run.output, "orbelune: "), 1) << run.output;
            EXPECT_TRUE(run.trace.empty()) << "nothing ran";
        }
    }
    EXPECT_FALSE(fs::exists(dir / "demo.dmo"));
}

// Escape ends a replay, P pauses it as it pauses a game, F runs it four times as fast.
TEST(Replay, EscapePauseAndFasterDuringAReplay) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir("orbelune-replay-keys");
    const Isolated game{dir};
    const auto file = dir / "game.replay";
    const GameRun live =
        game.Run(Weave(3, 200) + "200 Escape down\n",
                 {"--frames", "210", "--record", file.string()}, (dir / "live.jsonl").string());
    ASSERT_EQ(live.status, 0) << live.output;
    const auto frames = GameFrames(live.trace);
    ASSERT_EQ(frames.size(), 197u);

    const GameRun stopped =
        game.Run("50 Escape down\n", {"--play", file.string()}, (dir / "stopped.jsonl").string());
    EXPECT_EQ(stopped.status, 0) << stopped.output;
    EXPECT_EQ(Lines(stopped.output, "game.replay stopped at frame 50 of 197"), 1) << stopped.output;
    EXPECT_EQ(stopped.trace.size(), 50u);

    const GameRun paused = game.Run("20 P down\n21 P up\n40 P down\n41 P up\n",
                                    {"--play", file.string()}, (dir / "paused.jsonl").string());
    EXPECT_EQ(paused.status, 0) << paused.output;
    EXPECT_EQ(paused.trace.size(), frames.size() + 20);
    EXPECT_EQ(paused.trace[30]["paused"], 1);
    ExpectSameFrames(frames, GameFrames(paused.trace));

    // Paced, the loading picture stays a second and 197 frames of 18 ms take 3.5 s more; four
    // times as fast, 0.9 s.
    const auto start = std::chrono::steady_clock::now();
    const GameRun faster = game.Run("0 F down\n1 F up\n", {"--play", file.string()},
                                    (dir / "faster.jsonl").string(), {"--headless"});
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(faster.status, 0) << faster.output;
    ExpectSameFrames(frames, GameFrames(faster.trace));
    EXPECT_LT(took, std::chrono::milliseconds(3500));
    EXPECT_GT(took, std::chrono::milliseconds(1000 + 197 * 18 / 4));
}

}  // namespace
}  // namespace orbelune::e2e
