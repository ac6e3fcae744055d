// Pause, the controller, the settings file and the screenshot key, through the real binary.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "e2e/Harness.h"
#include "platform/image/PngReader.h"

namespace orbelune::e2e {
namespace {

// Reads in binary mode so the comparison is byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Enter on pass 3 starts a game from the menu. Tests append their own script lines, so the text
// has to end with a line break.
constexpr const char* kStart = "3 Return down\n4 Return up\n";

TEST(Pause, HoldsTheStageClockAndTheSoundUntilPressedAgain) {
    TempDir dir;
    const GameRun run = RunIsolated(dir,
                                    std::string(kStart) +
                                        "40 Right down\n"
                                        "60 P down\n61 P up\n"
                                        "90 Pause down\n91 Pause up\n"
                                        "120 P down\n121 P up\n130 Escape down\n131 Escape up\n",
                                    {"--frames", "140"});
    ASSERT_EQ(run.trace.size(), 140u) << run.output;
    const auto& t = run.trace;
    EXPECT_EQ(t[59]["paused"], 0);
    for (int pass = 60; pass < 90; ++pass) {
        ASSERT_EQ(t[pass]["paused"], 1) << pass;
        EXPECT_EQ(t[pass].mode, "game");
        EXPECT_EQ(t[pass]["sf"], t[59]["sf"]) << pass;
        EXPECT_EQ(t[pass]["x"], t[59]["x"]) << "Right is held, but no frame runs";
        EXPECT_EQ(t[pass].snd, t[59].snd) << pass;
    }
    EXPECT_EQ(t[90]["paused"], 0);
    EXPECT_EQ(t[90]["sf"], t[59]["sf"] + 1);
    EXPECT_EQ(t[90]["x"], t[59]["x"] + 4);
    // Escape on the pause menu's first page goes on playing, unlike Escape in a running game:
    // a paused game is left only through QUIT TO TITLE.
    EXPECT_EQ(t[129]["paused"], 1);
    EXPECT_EQ(t[130].mode, "game");
    EXPECT_EQ(t[130]["paused"], 0);
    EXPECT_EQ(t[130]["sf"], t[129]["sf"] + 1);
}

TEST(Pause, TheMenuAndTheDemoDoNotPause) {
    TempDir dir;
    const GameRun run =
        RunIsolated(dir, "5 P down\n6 P up\n520 P down\n521 P up\n", {"--frames", "540"});
    ASSERT_EQ(run.trace.size(), 540u) << run.output;
    for (const TraceRow& row : run.trace) {
        ASSERT_EQ(row["paused"], 0) << row["n"];
    }
    // The idle count is 1 on pass 0 and grows by one a pass, so 7 on pass 6 means the P press on
    // pass 5 did not reset it.
    EXPECT_EQ(run.trace[6]["idle"], 7) << "P is not a menu key";
    // Makes sure the second P press really fell inside the demo; otherwise the check on the stage
    // clock below would prove nothing.
    ASSERT_EQ(run.trace[520].mode, "demo");
    EXPECT_EQ(run.trace[530]["sf"], run.trace[520]["sf"] + 10);
}

// One script takes the pad through the menu, steering, firing, pausing and unplugging. Stick axes
// run from -32768 to 32767, and pushing up is negative. An axis or button keeps its state until a
// later line changes it, so each steering phase lets go of the previous input on the pass where
// the next begins.
TEST(Controller, DrivesTheMenuSteersFiresPausesAndPausesWhenPulledOut) {
    TempDir dir;
    const GameRun run = RunIsolated(dir,
                                    "1 pad plug\n"
                                    "2 pad:dpdown down\n3 pad:dpdown up\n"
                                    "4 pad:lefty -32768\n5 pad:lefty 0\n"
                                    "6 pad:start down\n7 pad:start up\n"
                                    "20 pad:leftx 32767\n30 pad:leftx 0\n"
                                    "30 pad:lefty -32768\n40 pad:lefty 0\n"
                                    "40 pad:dpleft down\n45 pad:dpleft up\n"
                                    "50 pad:a down\n"
                                    "70 pad:start down\n71 pad:start up\n"
                                    "80 pad:start down\n81 pad:start up\n"
                                    "100 pad:dpright down\n110 pad unplug\n"
                                    "120 pad plug\n125 pad:start down\n"
                                    "140 pad:back down\n",
                                    {"--frames", "150"});
    ASSERT_EQ(run.trace.size(), 150u) << run.output;
    const auto& t = run.trace;
    // Menu: d-pad down and the stick pushed up move the selection; Start is Enter.
    EXPECT_EQ(t[2]["sel"], 1);
    EXPECT_EQ(t[4]["sel"], 0);
    EXPECT_EQ(t[5].mode, "menu");
    EXPECT_EQ(t[6].mode, "game");
    // The stick steers right, then up; the d-pad steers left.
    EXPECT_EQ(t[29]["x"] - t[19]["x"], 40);
    // Ten frames at 4 a frame. Pushing the stick up makes y larger, so y grows upward here.
    EXPECT_EQ(t[39]["y"] - t[29]["y"], 40);
    EXPECT_EQ(t[39]["x"], t[29]["x"]);
    // The d-pad is held for passes 40 to 44, five frames of 4 to the left.
    EXPECT_EQ(t[44]["x"] - t[39]["x"], -20);
    // A fires: shots leave the ship.
    long shots = 0;
    // Takes the highest count over the whole stretch, so the check does not depend on the exact
    // pass on which a shot is in flight.
    for (int pass = 50; pass < 70; ++pass) {
        shots = std::max(shots, t[pass]["pshots"]);
    }
    EXPECT_GT(shots, 0);
    // Start pauses and goes on.
    EXPECT_EQ(t[69]["paused"], 0);
    EXPECT_EQ(t[70]["paused"], 1);
    EXPECT_EQ(t[79]["sf"], t[69]["sf"]);
    EXPECT_EQ(t[80]["paused"], 0);
    // Pulled out mid-game: paused, and what it held is let go.
    EXPECT_EQ(t[109]["x"] - t[100]["x"], 36);
    // The range runs on past pass 120, where the pad is plugged in again: reconnecting does not
    // resume the game, and only Start on pass 125 does.
    for (int pass = 110; pass < 125; ++pass) {
        ASSERT_EQ(t[pass]["paused"], 1) << pass;
    }
    EXPECT_EQ(t[125]["paused"], 0);
    // The script never releases the d-pad's right button. The ship stands still after resuming
    // only because unplugging dropped that press.
    EXPECT_EQ(t[130]["x"], t[125]["x"]);
    // Back is Escape.
    EXPECT_EQ(t[139].mode, "game");
    EXPECT_EQ(t[140].mode, "menu");
}

// A button or axis line plugs the controller in when it is not, and counts in its own pass, also
// on the pass of the plug.
TEST(Controller, APressPlugsItInAndCountsInItsOwnPass) {
    struct Case {
        std::string before;  // what runs up to pass 30
        std::string press;   // at pass 30
        std::function<bool(const TraceRow&)> acted;
    };
    const Case cases[] = {
        {"", "30 pad:start down\n", [](const TraceRow& r) { return r.mode == "game"; }},
        {kStart, "30 pad:back down\n", [](const TraceRow& r) { return r.mode == "menu"; }},
        {kStart, "30 pad:a down\n", [](const TraceRow& r) { return r["ready"] == 0; }},
        {"", "30 pad:lefty 32767\n", [](const TraceRow& r) { return r["sel"] == 1; }},
    };
    for (const Case& c : cases) {
        for (const std::string plug : {"", "30 pad plug\n"}) {
            SCOPED_TRACE(plug + c.press);
            TempDir dir;
            const GameRun run = RunIsolated(dir, c.before + plug + c.press, {"--frames", "32"});
            ASSERT_EQ(run.trace.size(), 32u) << run.output;
            EXPECT_FALSE(c.acted(run.trace[29]));
            EXPECT_TRUE(c.acted(run.trace[30]));
        }
    }
}

// Nothing in the settings file is a rule of the game: without a file, with the defaults written
// out, and with every setting changed, a scripted game plays the same trace.
TEST(Settings, NoFileTheDefaultsAndChangedSettingsPlayTheSameTrace) {
    TempDir dir;
    const std::string script = std::string(kStart) +
                               "3 Space down\n20 Up down\n60 Up up\n60 Left down\n90 Left up\n"
                               "100 Down down\n140 Down up\n300 Escape down\n301 Escape up\n"
                               "320 Return down\n321 Return up\n";
    const GameRun none = RunIsolated(dir, script, {"--frames", "1200"});
    ASSERT_EQ(none.status, 0) << none.output;
    ASSERT_EQ(none.trace.size(), 1200u);
    // Nothing said but the score of the game left with Escape.
    const std::string scoreLine = "orbelune: left with Escape in stage 1, score " +
                                  std::to_string(none.trace[299]["score"]) + "\n";
    EXPECT_EQ(none.output, scoreLine);

    const auto defaults = dir / "defaults.ini";
    ASSERT_EQ(RunIsolated(dir, "", {"--write-config", "--config", defaults.string()}).status, 0);
    const GameRun written = RunIsolated(dir, script, {"--frames", "1200", "--config", defaults});
    EXPECT_EQ(written.output, scoreLine);

    const auto changed = dir / "changed.ini";
    std::ofstream(changed) << "[keys]\nleft = A\nright = D\nup = W\ndown = S\nfire = J\n"
                              "menu_enter = K\nescape = Q\npause = none\n"
                              "[window]\nscale = 3\nfullscreen = no\ninteger_scale = yes\n"
                              "[sound]\nmusic_volume = 0\neffects_volume = 35\n"
                              "[controller]\ndead_zone = 60\n";
    const GameRun other = RunIsolated(dir, script, {"--frames", "1200", "--config", changed});
    EXPECT_EQ(other.output, scoreLine);

    ASSERT_EQ(written.trace.size(), none.trace.size());
    ASSERT_EQ(other.trace.size(), none.trace.size());
    for (std::size_t i = 0; i < none.trace.size(); ++i) {
        ASSERT_EQ(written.trace[i].v, none.trace[i].v) << "pass " << i;
        ASSERT_EQ(other.trace[i].v, none.trace[i].v) << "pass " << i;
        ASSERT_EQ(other.trace[i].snd, none.trace[i].snd) << "pass " << i;
    }
    // Written once; a second --write-config leaves the file alone.
    const std::string before = Text(defaults);
    const GameRun again = RunIsolated(dir, "", {"--write-config", "--config", defaults.string()});
    EXPECT_EQ(again.status, 1);
    EXPECT_NE(again.output.find("already exists"), std::string::npos);
    EXPECT_EQ(Text(defaults), before);
}

TEST(Settings, ABadLineIsReportedAndTheGameStillPlays) {
    TempDir dir;
    // This is where the game looks by default once RunIsolated has pointed XDG_CONFIG_HOME at the
    // config folder, so no --config is needed.
    const auto file = dir / "config" / "orbelune" / "orbelune.ini";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "[sound]\nmusic_volume = loud\n";
    const GameRun run = RunIsolated(dir, kStart, {"--frames", "20"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(file.string() + ":2: expected a whole number 0..100"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.trace.size(), 20u);
    // A file named on the command line that is not there is reported too.
    const GameRun missing = RunIsolated(dir, "", {"--frames", "2", "--config", "/no/such.ini"});
    EXPECT_EQ(missing.status, 0);
    EXPECT_NE(missing.output.find("cannot read the settings file /no/such.ini"), std::string::npos);
}

TEST(Settings, AByteOrderMarkIsSkipped) {
    TempDir dir;
    const auto file = dir / "config" / "orbelune" / "orbelune.ini";
    std::filesystem::create_directories(file.parent_path());
    // The first section counts: its bad line is the one warning.
    std::ofstream(file) << "\xEF\xBB\xBF[sound]\nmusic_volume = loud\n";
    const GameRun run = RunIsolated(dir, kStart, {"--frames", "2"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.output.find(file.string() + ":2: expected a whole number 0..100"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("orbelune: "), run.output.rfind("orbelune: ")) << run.output;
}

TEST(ScreenshotKey, SavesTheGamesOwnPictureInThePicturesFolder) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    TempDir dir;
    const auto reference = dir / "reference.png";
    // F12 before pass 30's frame saves what pass 29 left on screen; so does --screenshot 29.
    const GameRun run = RunIsolated(dir, std::string(kStart) + "30 F12 down\n31 F12 up\n",
                                    {"--frames", "40", "--screenshot", "29:" + reference.string()});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto folder = dir / "pictures" / "orbelune";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << run.output;
    // The file name is chosen by the game, so the test takes the first entry of the folder. The
    // check above comes first because directory_iterator throws when the folder is missing.
    const auto saved = std::filesystem::directory_iterator(folder)->path();
    EXPECT_NE(run.output.find("screenshot saved to " + saved.string()), std::string::npos)
        << run.output;
    ArgbPicture shot, expected;
    ASSERT_TRUE(ReadPng(saved, 1024, shot));
    ASSERT_TRUE(ReadPng(reference, 1024, expected));
    // The saved size is that of the game's own picture, and the pixels must match the reference
    // exactly.
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 480);
    EXPECT_EQ(shot.pixels, expected.pixels);
}

}  // namespace
}  // namespace orbelune::e2e
