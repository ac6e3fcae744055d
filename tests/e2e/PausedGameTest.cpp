// The pause menu through the real binary: its pages, what it leaves of the game, its options,
// SAVE and its failures, rebinding, and its picture.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/Harness.h"
#include "platform/image/PngReader.h"

namespace orbelune::e2e {
namespace {

// Drives the pause menu with scripted key and controller presses, then checks the result in the
// trace, the settings file, the program's output and its screenshots. A script opens with the
// lines that begin a game; helpers append presses and move a shared pass counter forward. That
// counter also gives the run its length and picks the trace rows to read, so the script has to be
// built before either is computed. The last press sits at pass - 4, and its effect is usually read
// at pass - 2. Tests work in temporary folders, so settings saved by one do not reach another.
constexpr const char* kStart = "3 Return down\n4 Return up\n";

// Script lines pressing each key in turn, one press every 4 passes from `pass`; `pass` ends
// where the next press would go.
std::string Press(long& pass, const std::vector<std::string>& keys) {
    std::string script;
    for (const std::string& key : keys) {
        // From pass 60, the keys P and Down give "60 P down", "61 P up", "64 Down down" and "65
        // Down up", and leave `pass` at 68. Releasing each key before the next press makes a
        // repeated key count as a new press.
        script += std::to_string(pass) + " " + key + " down\n" + std::to_string(pass + 1) + " " +
                  key + " up\n";
        pass += 4;
    }
    return script;
}

// Repeats one key, to step down a list or change a value several times. `n` must not be negative,
// because the cast would turn it into a huge size.
std::vector<std::string> Times(int n, const std::string& key) {
    return std::vector<std::string>(static_cast<std::size_t>(n), key);
}

// Joins two key lists. `a` is taken by value, so shared lists such as kToOptions stay unchanged
// when a test extends them.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Reads the file byte for byte, so comparisons also cover its line endings. A file that cannot be
// opened gives an empty string, which then fails the comparison with the expected text.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Counts occurrences, not lines. The search resumes one character after each match, so overlapping
// matches count too: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// The pages: top 1, the question 2, options 3, keys 4, waiting for a key 5.
TEST(PausedGame, KeysAndTheControllerWalkItsPagesAndTheTraceSaysWhere) {
    TempDir dir;
    long pass = 60;
    std::string script = std::string(kStart) + "10 pad plug\n";
    // The third Down stays on entry 2, because the list stops at its end. Return on entry 1 opens
    // the options; the first Escape goes back to that same entry and the second resumes the game.
    script += Press(pass, {"P", "Down", "Down", "Down", "Up", "Return", "Escape", "Escape"});
    // The controller's part continues from pass 92, where the keyboard's left the counter. B does
    // the work of Escape here: it leaves the options page first, and later the menu itself.
    script += Press(
        pass, {"pad:start", "pad:dpdown", "pad:a", "pad:dpdown", "pad:b", "pad:dpup", "pad:b"});
    const GameRun run = RunIsolated(dir, script, {"--frames", std::to_string(pass + 4)});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& t = run.trace;
    struct Where {
        int menu, entry;
    };
    // Two passes after each press.
    const Where expected[] = {{1, 0}, {1, 1}, {1, 2}, {1, 2}, {1, 1}, {3, 0}, {1, 1}, {0, 0},
                              {1, 0}, {1, 1}, {3, 0}, {3, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        // Press i happens at pass 60 + 4 * i, so the Return with i = 5 falls on pass 80 and is
        // read from row 82, before the next press at 84.
        const TraceRow& row = t[60 + 4 * i + 2];
        EXPECT_EQ(row["menu"], expected[i].menu) << "press " << i;
        EXPECT_EQ(row["entry"], expected[i].entry) << "press " << i;
        EXPECT_EQ(row["paused"], expected[i].menu != 0 ? 1 : 0) << "press " << i;
        EXPECT_EQ(row.mode, "game");
    }
    EXPECT_EQ(t[59]["menu"], 0);
}

// The trace of a run without its paused passes is the trace of the run never paused.
TEST(PausedGame, AGamePausedAndResumedPlaysTheFramesOfOneNeverPaused) {
    // Passes here are those of the run that is never paused; `shifted` moves them later for the
    // paused one.
    const std::vector<std::pair<long, std::string>> moves = {
        {1, "pad plug"},    {10, "Space down"}, {20, "Right down"}, {80, "Right up"},
        {80, "Up down"},    {120, "Up up"},     {150, "Down down"}, {200, "Down up"},
        {220, "Left down"}, {260, "Left up"},   {280, "Space up"},
    };
    const auto shifted = [&moves](long from, long by, long from2, long by2) {
        std::string s = kStart;
        for (const auto& [pass, what] : moves) {
            // Both delays add up for a move after the second pause. With pauses of 44 and 16
            // passes, the move at 80 lands on 124 and the one at 200 on 260, so each meets the
            // same played frame as in the plain run.
            const long p = pass + (pass >= from ? by : 0) + (pass >= from2 ? by2 : 0);
            s += std::to_string(p) + " " + what + "\n";
        }
        return s;
    };
    TempDir plainDir;
    const GameRun plain = RunIsolated(plainDir, shifted(0, 0, 0, 0), {"--frames", "320"});
    ASSERT_EQ(plain.trace.size(), 320u) << plain.output;

    // Paused at pass 60 by P, wandering the menu and changing an option (never with Right, held
    // then: a key pressed in the menu is the one the game steers with), gone on by Escape;
    // again at 160 by the controller's Start, wandering with the d-pad, A and B, gone on by
    // Start (B fires: held on going on, it would fire).
    long pass = 60;
    // Space and Right are both held when this pause begins, and Right's release comes only after
    // it, so the held keys have to carry over. The walk also opens the quit question and answers
    // NO before resuming.
    std::string menu = Press(pass, {"P", "Down", "Return", "Left", "Left", "Down", "Escape", "Down",
                                    "Down", "Return", "Return", "Escape"});
    // Twelve presses take `pass` from 60 to 108, the last at 104. Passes 60 to 103 are paused,
    // which makes 44.
    const long first = pass - 4 - 60;  // paused passes: the Escape's pass runs a frame
    pass = 160 + first;
    menu += Press(pass, {"pad:start", "pad:dpdown", "pad:a", "pad:b", "pad:start"});
    // Five presses run from 204 to 220, and the Start at 220 already plays a frame, so 16 passes
    // are paused.
    const long second = pass - 4 - (160 + first);
    TempDir pausedDir;
    // The run is longer by exactly the paused passes, which leaves 320 played frames to set
    // against the plain run.
    const GameRun paused = RunIsolated(pausedDir, shifted(60, first, 160, second) + menu,
                                       {"--frames", std::to_string(320 + first + second)});
    ASSERT_EQ(paused.status, 0) << paused.output;
    std::vector<TraceRow> played;
    for (const TraceRow& row : paused.trace) {
        if (row["paused"] == 0) {
            played.push_back(row);
        }
    }
    // Checks the length of the pauses first: an extra or missing paused pass would otherwise show
    // up only as a confusing mismatch in some later frame.
    ASSERT_EQ(paused.trace.size() - played.size(), static_cast<std::size_t>(first + second));
    ASSERT_EQ(played.size(), plain.trace.size());
    for (std::size_t i = 0; i < played.size(); ++i) {
        auto a = played[i].v;
        auto b = plain.trace[i].v;
        // The same played frame sits on different passes in the two runs, so "n" is left out of
        // the comparison.
        a.erase("n");
        b.erase("n");
        ASSERT_EQ(a, b) << "frame " << i;
        ASSERT_EQ(played[i].snd, plain.trace[i].snd) << "frame " << i;
        ASSERT_EQ(played[i].mode, plain.trace[i].mode) << "frame " << i;
    }
}

TEST(PausedGame, QuitToTitleAsksFirstAndThenLeavesAsEscapeDoes) {
    struct Case {
        std::vector<std::string> keys;  // after P, from pass 64
        int menu, entry;                // where the menu is two passes after the last key
        bool left;                      // the game left for the title menu
    };
    // Two Downs reach entry 2 of the first page, and Return opens the question with NO chosen, so
    // a second Return by habit does not quit.
    const std::vector<std::string> toQuestion = {"Down", "Down", "Return"};
    const Case cases[] = {
        {toQuestion, 2, 0, false},
        {Then(toQuestion, {"Return"}), 1, 2, false},  // NO
        {Then(toQuestion, {"Escape"}), 1, 2, false},
        {Then(toQuestion, {"Down", "Up", "Return"}), 1, 2, false},
        {Then(toQuestion, {"Down", "Return"}), 0, 0, true},  // YES
        {Then(toQuestion, {"pad:dpdown", "pad:a"}), 0, 0, true},
    };
    TempDir escapeDir;
    // The reference run leaves with Escape at pass 60, the pass on which the other runs pause.
    // Right goes down at 40 in all of them, so the same game has been played up to that point.
    const GameRun escape = RunIsolated(
        escapeDir,
        std::string(kStart) + "1 pad plug\n" + "40 Right down\n60 Escape down\n61 Escape up\n",
        {"--frames", "70"});
    ASSERT_EQ(escape.trace[60].mode, "menu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.back());
        TempDir dir;
        long pass = 60;
        const std::string script =
            std::string(kStart) + "1 pad plug\n40 Right down\n" + Press(pass, Then({"P"}, c.keys));
        const GameRun run = RunIsolated(dir, script, {"--frames", std::to_string(pass + 4)});
        ASSERT_EQ(run.status, 0) << run.output;
        const TraceRow& last = run.trace[pass - 2];
        EXPECT_EQ(last["menu"], c.menu);
        EXPECT_EQ(last["entry"], c.entry);
        EXPECT_EQ(last.mode, c.left ? "menu" : "game");
        if (c.left) {
            // The first title-menu frame is the one Escape in the game gives, the stage music
            // stopped and the title's started.
            const long quit = pass - 4;
            // For Down and Return after the question, six presses run from pass 60 to 80, so row
            // 80 here is set against row 60 of the Escape run.
            auto a = run.trace[quit].v;
            auto b = escape.trace[60].v;
            a.erase("n");
            b.erase("n");
            EXPECT_EQ(a, b);
            EXPECT_EQ(run.trace[quit].snd, escape.trace[60].snd);
            // The row just before is still paused, so no game frame slips in between the answer
            // and the title menu.
            EXPECT_EQ(run.trace[quit - 1]["paused"], 1);
        }
    }
}

// The options page from the first page, its first entry chosen.
const std::vector<std::string> kToOptions = {"P", "Down", "Return"};
// Every option changed once: music 80 -> 70, effects 100 -> 80, full screen off, window scale
// auto -> 1, integer scaling on, dead zone 25 -> 30, keeping games on; then down to SAVE.
const std::vector<std::string> kChangeEach = {"Left", "Down",   "Left", "Left",   "Down", "Return",
                                              "Down", "Right",  "Down", "Return", "Down", "Right",
                                              "Down", "Return", "Down", "Down"};

// Holds what a careless rewrite would lose: comments and a key the game does not know. It also
// lacks some settings and whole sections, so saving has to add both.
const char* const kPlayersFile =
    "# Written by hand. Keep this line.\n"
    "[sound]\n"
    "music_volume = 80\n"
    "# effects were too loud\n"
    "unknown_thing = 3\n"
    "[window]\n"
    "scale = auto\n";

TEST(PausedGame, SaveWritesOnlyWhatChangedAndNothingIsWrittenUnasked) {
    TempDir dir;
    const auto file = dir / "config" / "orbelune" / "orbelune.ini";
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game starts and reads it.
    std::ofstream(file) << kPlayersFile;
    long pass = 60;
    const std::string script =
        std::string(kStart) + Press(pass, Then(Then(kToOptions, kChangeEach), {"Return"}));
    const GameRun run = RunIsolated(dir, script, {"--frames", std::to_string(pass + 4)});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.trace[pass - 2]["menu"], 3);
    EXPECT_EQ(run.trace[pass - 2]["entry"], 8) << "SAVE";
    // Changed values are replaced in place, as with music_volume. Missing keys go to the end of
    // their existing section, as effects_volume does after unknown_thing, and missing sections
    // follow at the end of the file.
    EXPECT_EQ(Text(file),
              "# Written by hand. Keep this line.\n"
              "[sound]\n"
              "music_volume = 70\n"
              "# effects were too loud\n"
              "unknown_thing = 3\n"
              "effects_volume = 80\n"
              "[window]\n"
              "scale = 1\n"
              "fullscreen = no\n"
              "integer_scale = yes\n"
              "\n"
              "[controller]\n"
              "dead_zone = 30\n"
              "\n"
              "[scores]\n"
              "keep = yes\n");
    EXPECT_EQ(Count(run.output, "orbelune: settings saved to " + file.string() + "\n"), 1)
        << run.output;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1)
        << "nothing left beside it";

    // The same changes, then back to the game without SAVE: nothing is written, the player's
    // file stays as it was and a player without one gets none.
    for (const bool hasFile : {true, false}) {
        TempDir unasked;
        const auto own = unasked / "config" / "orbelune" / "orbelune.ini";
        if (hasFile) {
            std::filesystem::create_directories(own.parent_path());
            std::ofstream(own) << kPlayersFile;
        }
        pass = 60;
        // These are the same changes, ending on SAVE without pressing it. The first Escape goes
        // back to the first page and the second to the game.
        const std::string wander =
            std::string(kStart) +
            Press(pass, Then(Then(kToOptions, kChangeEach), {"Escape", "Escape"}));
        const GameRun other = RunIsolated(unasked, wander, {"--frames", std::to_string(pass + 4)});
        ASSERT_EQ(other.status, 0) << other.output;
        // Proves that the menu was really left, so the unchanged file is not just the result of a
        // run that ended inside it.
        EXPECT_EQ(other.trace[pass - 2]["paused"], 0);
        if (hasFile) {
            EXPECT_EQ(Text(own), kPlayersFile);
        } else {
            EXPECT_FALSE(std::filesystem::exists(unasked / "config"));
        }
    }
}

// To the KEYS page from the options page's first entry.
const std::vector<std::string> kToKeys = Then(Times(7, "Down"), {"Return"});

TEST(PausedGame, RebindingSwapsAClashBindsTheControllerAndTakesEffectAtOnce) {
    TempDir dir;
    long pass = 60;
    std::string script = std::string(kStart) + "1 pad plug\n";
    // Fifteen presses, from pass 60 to 116, so `fire` is 120.
    script += Press(pass, Then(Then(kToOptions, kToKeys), Times(4, "Down")));  // FIRE
    const long fire = pass;
    // Return makes an entry wait for its new key or button. FIRE takes Left from the keyboard and
    // then Y from the controller; Down and Return then leave the pause entry waiting.
    script += Press(pass, {"Return", "key:Left", "Return", "pad:y", "Down", "Return"});
    const long refused = pass;
    // Return is refused and the entry goes on waiting, so the X that follows is still taken as its
    // button. The last two presses start another wait and cancel it.
    script += Press(pass, {"key:Return", "pad:x", "Return", "Escape"});
    const long cancelled = pass;
    // The first Down and Return go back from the keys to the options page, the next pair saves,
    // and the two Escapes resume the game.
    script += Press(pass, {"Down", "Return", "Down", "Return", "Escape", "Escape"});
    const long playing = pass;
    script += std::to_string(pass) + " pad:a down\n" + std::to_string(pass + 20) + " pad:a up\n";
    pass += 24;
    const long firing = pass;
    script += std::to_string(pass) + " pad:y down\n" + std::to_string(pass + 20) + " pad:y up\n";
    pass += 24;
    const long pausing = pass;
    script += Press(pass, {"pad:x", "pad:start", "pad:b"});
    const GameRun run = RunIsolated(dir, script, {"--frames", std::to_string(pass + 4)});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& t = run.trace;
    EXPECT_EQ(t[fire + 2]["menu"], 5) << "FIRE waits for its key";
    EXPECT_EQ(t[fire + 6]["menu"], 4);
    EXPECT_EQ(t[refused + 2]["menu"], 5) << "Return cannot pause";
    EXPECT_EQ(t[refused + 6]["menu"], 4) << "X can";
    EXPECT_EQ(t[cancelled - 2]["menu"], 4) << "Escape cancels";
    EXPECT_EQ(t[playing - 2]["paused"], 0);
    long shotsOfA = 0;
    long shotsOfY = 0;
    // Takes the highest shot count over the 20 passes each button is held, so the check does not
    // depend on the exact pass on which a shot appears.
    for (long p = playing; p < playing + 20; ++p) {
        shotsOfA = std::max(shotsOfA, t[p]["pshots"]);
        shotsOfY = std::max(shotsOfY, t[firing + (p - playing)]["pshots"]);
    }
    EXPECT_EQ(shotsOfA, 0) << "A no longer fires";
    EXPECT_GT(shotsOfY, 0) << "Y does";
    EXPECT_EQ(t[pausing + 2]["menu"], 1) << "X pauses";
    EXPECT_EQ(t[pausing + 6]["menu"], 1) << "Start no longer goes on";
    EXPECT_EQ(t[pausing + 10]["menu"], 0) << "B does, on the first page";

    const std::string saved = Text(dir / "config" / "orbelune" / "orbelune.ini");
    // FIRE took Left, so the left direction gets Space, the key FIRE gave up, and keeps its second
    // key. The newlines around each searched text make it match whole lines.
    EXPECT_NE(saved.find("\nleft = Space, Keypad 4\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nfire = Left\n"), std::string::npos) << saved;
    // Unchanged, because the refused Return and the cancelled wait must leave no mark on the
    // keyboard's pause keys.
    EXPECT_NE(saved.find("\npause = P, Pause\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nfire = y\npause = x\n"), std::string::npos) << saved;
}

TEST(PausedGame, TheDeadZoneTakesEffectAtOnce) {
    TempDir dir;
    long pass = 60;
    // 16384 is about half of the stick's full range of 32767, which lies beyond a dead zone of 25
    // % and inside one of 60 %. The stick is centred again before the pause.
    std::string script = std::string(kStart) + "1 pad plug\n20 pad:leftx 16384\n30 pad:leftx 0\n";
    // 25 % -> 60 %: the same half push no longer steers.
    script += Press(pass, Then(Then(kToOptions, Times(5, "Down")),
                               Then(Times(7, "Right"), {"Escape", "Escape"})));
    // The menu was left without SAVE, so the new dead zone has to work from the running game's own
    // settings, not from a saved file.
    const long resumed = pass;
    script +=
        std::to_string(pass) + " pad:leftx 16384\n" + std::to_string(pass + 10) + " pad:leftx 0\n";
    const GameRun run = RunIsolated(dir, script, {"--frames", std::to_string(pass + 12)});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& t = run.trace;
    EXPECT_GT(t[29]["x"], t[19]["x"]);
    EXPECT_EQ(t[resumed - 2]["paused"], 0);
    // Compares with the last row before the push, so any drift during its ten passes would show.
    EXPECT_EQ(t[resumed + 9]["x"], t[resumed - 1]["x"]);
}

TEST(PausedGame, ASaveThatFailsSaysWhyAndLeavesTheOldFileWhole) {
    long pass = 60;
    const std::string script =
        std::string(kStart) + Press(pass, Then(Then(kToOptions, Times(5, "Down")),
                                               {"Right", "Down", "Down", "Down", "Return"}));
    // Read only after the script is built, because Press has moved `pass` by then.
    const std::string frames = std::to_string(pass + 4);
    // A folder that is a file.
    TempDir dir;
    // With a plain file where the path needs a folder, the system refuses the path with "Not a
    // directory".
    std::ofstream(dir / "plain") << "x";
    const std::string inPlain = (dir / "plain" / "orbelune.ini").string();
    const GameRun run = RunIsolated(dir, script, {"--frames", frames, "--config", inPlain});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(Count(run.output,
                    "orbelune: could not save the settings to " + inPlain + ": Not a directory\n"),
              1)
        << run.output;
    EXPECT_EQ(run.trace[pass - 2]["menu"], 3) << "the game stays in its menu";

    // A disk with room for 512 bytes a file: the old 500 stay, the new 515 do not fit.
    const auto file = dir / "full.ini";
    // 13 bytes of header, 478 of filler and 9 for the rest make 500. The [controller] section is
    // already there, so saving adds only "dead_zone = 30" and its newline, 15 bytes, which passes
    // the limit of 512.
    const std::string old = "[controller]\n" + std::string(478, '#') + "\n[sound]\n";
    ASSERT_EQ(old.size(), 500u);
    std::ofstream(file) << old;
    std::ofstream(dir / "input.txt") << script;
    // Going over the file size limit normally kills a process with SIGXFSZ. With the signal
    // ignored, which exec preserves, the write fails with "File too large" instead, and the game
    // can report it.
    const GameRun full =
        RunShell("trap '' XFSZ; ulimit -f 1; exec '" + std::string(ORBELUNE_BINARY) +
                 "' --headless --fast --frames " + frames + " --input '" +
                 (dir / "input.txt").string() + "' --config '" + file.string() + "'");
    EXPECT_EQ(full.status, 0) << full.output;
    EXPECT_EQ(Count(full.output, "orbelune: could not save the settings to " + file.string() +
                                     ": File too large\n"),
              1)
        << full.output;
    EXPECT_EQ(Text(file), old);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        left.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order, so the names are sorted before the comparison.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"full.ini", "input.txt", "plain", "trace.jsonl"}))
        << "no half-written file beside it";
}

TEST(PausedGame, APausedPassShowsTheMenuOverTheDimmedFrameAndF12StillSavesTheGame) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    long pass = 60;
    const std::string script = std::string(kStart) + Press(pass, {"P", "F12", "Down", "Return"});
    const auto shot = [&dir](int n) { return (dir / ("s" + std::to_string(n) + ".png")).string(); };
    std::vector<std::string> args = {"--frames", std::to_string(pass + 4)};
    // Pass 59 is the last before P at 60, pass 62 shows the first page, and pass 74 the options
    // opened by Return at 72.
    for (const int n : {59, 62, 74}) {
        args.insert(args.end(), {"--screenshot", std::to_string(n) + ":" + shot(n)});
    }
    const GameRun run = RunIsolated(dir, script, args);
    ASSERT_EQ(run.status, 0) << run.output;
    ArgbPicture game, top, options, f12;
    ASSERT_TRUE(ReadPng(shot(59), 1024, game));
    ASSERT_TRUE(ReadPng(shot(62), 1024, top));
    ASSERT_TRUE(ReadPng(shot(74), 1024, options));
    const auto folder = dir / "pictures" / "orbelune";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << run.output;
    // F12 is pressed once, at pass 64 with the menu open, so the first entry in the folder is its
    // picture.
    ASSERT_TRUE(ReadPng(std::filesystem::directory_iterator(folder)->path(), 1024, f12));
    EXPECT_EQ(f12.pixels, game.pixels) << "F12 saves the game's own picture, never the menu";
    // Around the panel the frame is dimmed to half; the panel differs from page to page.
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{639, 479}, std::pair{320, 20}}) {
        const std::uint32_t g = game.pixels[static_cast<std::size_t>(y) * 640 + x];
        const std::uint32_t p = top.pixels[static_cast<std::size_t>(y) * 640 + x];
        for (const int shift : {0, 8, 16}) {
            // Each colour channel is checked on its own: 200 in the game's picture must come out
            // between 92 and 108.
            const int half = static_cast<int>((g >> shift) & 0xFF) / 2;
            EXPECT_NEAR(static_cast<int>((p >> shift) & 0xFF), half, 8) << x << "," << y;
        }
        // Outside the panel both pages show the same pixels, so the frame behind the menu stands
        // still while the player moves through it.
        EXPECT_EQ(p, options.pixels[static_cast<std::size_t>(y) * 640 + x]);
    }
    EXPECT_NE(top.pixels, options.pixels);
    EXPECT_EQ(run.trace[74]["menu"], 3);
}

}  // namespace
}  // namespace orbelune::e2e
