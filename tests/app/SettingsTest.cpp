/*
 * Checks how settings text becomes a Settings value, how faults in it are reported, and how the
 * result reaches the disk and the command line. The Settings tests send text through Read and look
 * at both halves of the answer: the values, which stay at their defaults where nothing valid is
 * given, and the warnings. The SettingsFile tests cover what surrounds the parser: where the file
 * lives, writing it once, loading it, and letting options override it. Tests share only constants
 * and Read, so their order does not matter.
 */
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "TempDir.h"
#include "app/CommandLine.h"
#include "app/FakeEnv.h"
#include "app/SettingsFile.h"

namespace orbelune {
namespace {

// SDL scan codes of the keys below.
constexpr int kA = 4, kW = 26, kP = 19, kF5 = 62, kLeft = 80, kKeypad4 = 92, kSpace = 44;

// Parses a string as if it were a file. The name passed here is what warnings put before the line
// number, so the my.ini: expectations below depend on it.
SettingsRead Read(const std::string& text) {
    std::istringstream in(text);
    return ReadSettings(in, "my.ini");
}

TEST(Settings, GoodLinesSetTheirValue) {
    struct Case {
        std::string text;
        std::function<bool(const Settings&)> holds;
    };
    const std::vector<Case> cases = {
        {"[keys]\nleft = A",
         [](const Settings& s) {
             // A list in the file replaces the default keys and is not added to them: Left and
             // Keypad 4 are gone once A is given.
             return s.bindings.keys[KeyBindings::kLeft] == std::vector<int>{kA};
         }},
        {"[keys]\nup = w, Keypad 4 ",
         [](const Settings& s) {
             // Letter case does not matter, the blank inside 'Keypad 4' belongs to the name while
             // the one ending the line is dropped, and keys keep the order written.
             return s.bindings.keys[KeyBindings::kUp] == std::vector<int>{kW, kKeypad4};
         }},
        {"[KEYS]\nFire=SPACE,a",
         [](const Settings& s) {
             return s.bindings.keys[KeyBindings::kFire] == std::vector<int>{kSpace, kA};
         }},
        {"[keys]\npause = F5",
         [](const Settings& s) {
             return s.bindings.keys[KeyBindings::kPause] == std::vector<int>{kF5};
         }},
        {"[keys]\nescape = none",
         [](const Settings& s) { return s.bindings.keys[KeyBindings::kEscape].empty(); }},
        {"[window]\nscale = 3", [](const Settings& s) { return s.scale == 3; }},
        {"[window]\nscale = 3\nscale = auto", [](const Settings& s) { return !s.scale; }},
        {"[window]\nfullscreen = no", [](const Settings& s) { return s.fullscreen == false; }},
        {"[window]\ninteger_scale = On", [](const Settings& s) { return s.integerScale == true; }},
        {"[sound]\nmusic_volume = 0\neffects_volume = 55",
         [](const Settings& s) { return s.musicVolume == 0 && s.effectsVolume == 55; }},
        {"[controller]\ndead_zone = 90", [](const Settings& s) { return s.deadZone == 90; }},
        {"[controller]\nfire = x, Y\npause = back",
         [](const Settings& s) {
             return s.padBindings.buttons[PadBindings::kFire] == std::vector<int>{2, 3} &&
                    s.padBindings.buttons[PadBindings::kPause] == std::vector<int>{4};
         }},
        {"[controller]\nfire = none",
         [](const Settings& s) { return s.padBindings.buttons[PadBindings::kFire].empty(); }},
        {"[scores]\nkeep = yes", [](const Settings& s) { return s.keepGames; }},
        {"[Scores]\nKEEP = off", [](const Settings& s) { return !s.keepGames; }},
        {"# a comment\n; another\n\n  [sound]  \r\nmusic_volume=7\r\n",
         [](const Settings& s) { return s.musicVolume == 7; }},
        {"\xEF\xBB\xBF[sound]\nmusic_volume = 7",
         [](const Settings& s) { return s.musicVolume == 7; }},
    };
    for (const Case& c : cases) {
        const SettingsRead r = Read(c.text);
        // front() is undefined on an empty list, but gtest evaluates the streamed message only
        // when the check fails, and then there is a warning to show.
        EXPECT_TRUE(r.warnings.empty()) << c.text << ": " << r.warnings.front();
        EXPECT_TRUE(c.holds(r.settings)) << c.text;
    }
}

TEST(Settings, EachBadLineWarnsOnceNamingFileLineAndWhatWasExpectedAndKeepsTheDefault) {
    struct Case {
        std::string text;
        std::string expected;  // part of the warning
    };
    const std::vector<Case> cases = {
        {"[keys]\nleft = Nosuchkey", "my.ini:2: expected key names"},
        {"[keys]\nleft =", "my.ini:2: expected key names"},
        {"[keys]\nleft = A,,B", "my.ini:2: expected key names"},
        {"[keys]\nleft = A,B,C,D,E,F,G,H,I", "my.ini:2: expected key names"},
        {"[keys]\njump = A", "my.ini:2: expected 'NAME = VALUE' with NAME one of left, right"},
        {"[keys]\nleft A", "my.ini:2: expected 'NAME = VALUE'"},
        {"left = A", "my.ini:1: expected a [section]"},
        {"[colours]\nsky = blue\nsea = green", "my.ini:1: expected [keys], [window]"},
        {"[window\n", "my.ini:1: expected [keys]"},
        {"[window]\nscale = 0", "my.ini:2: expected a whole number 1..16 or auto for scale"},
        {"[window]\nscale = 17", "my.ini:2: expected a whole number 1..16"},
        {"[window]\nscale = 2x", "my.ini:2: expected a whole number 1..16"},
        {"[window]\nfullscreen = maybe", "my.ini:2: expected yes or no for fullscreen"},
        {"[sound]\nmusic_volume = 101", "my.ini:2: expected a whole number 0..100 (percent)"},
        {"[sound]\neffects_volume = -1", "my.ini:2: expected a whole number 0..100"},
        {"[controller]\ndead_zone = 91", "my.ini:2: expected a whole number 0..90"},
        {"[controller]\ndead_zone = 99999999999999999999",
         "my.ini:2: expected a whole number 0..90"},
        {"[controller]\nfire = dpup", "my.ini:2: expected controller buttons"},
        {"[controller]\nfire = z", "my.ini:2: expected controller buttons"},
        {"[controller]\npause = a,,b", "my.ini:2: expected controller buttons"},
        {"[controller]\npause = a,b,x,y,back,start,guide,leftstick,rightstick",
         "my.ini:2: expected controller buttons"},
        {"[scores]\nkeep = always", "my.ini:2: expected yes or no for keep"},
    };
    const Settings defaults;
    for (const Case& c : cases) {
        const SettingsRead r = Read(c.text);
        ASSERT_EQ(r.warnings.size(), 1u) << c.text;
        EXPECT_NE(r.warnings[0].find(c.expected), std::string::npos) << r.warnings[0];
        // A refused value must not reach the settings even in part, so the fields are compared
        // with an untouched Settings.
        EXPECT_EQ(r.settings.bindings.keys, defaults.bindings.keys) << c.text;
        EXPECT_EQ(r.settings.scale, defaults.scale) << c.text;
        EXPECT_EQ(r.settings.fullscreen, defaults.fullscreen) << c.text;
        EXPECT_EQ(r.settings.musicVolume, defaults.musicVolume) << c.text;
        EXPECT_EQ(r.settings.effectsVolume, defaults.effectsVolume) << c.text;
        EXPECT_EQ(r.settings.deadZone, defaults.deadZone) << c.text;
        EXPECT_EQ(r.settings.padBindings.buttons, defaults.padBindings.buttons) << c.text;
        EXPECT_EQ(r.settings.keepGames, defaults.keepGames) << c.text;
    }
    // A bad line leaves the good ones around it alone.
    const SettingsRead mixed = Read(
        "[sound]\nmusic_volume = 40\neffects_volume = x\n"
        "effects_volume = 30\n");
    ASSERT_EQ(mixed.warnings.size(), 1u);
    EXPECT_NE(mixed.warnings[0].find("my.ini:3:"), std::string::npos);
    EXPECT_EQ(mixed.settings.musicVolume, 40);
    EXPECT_EQ(mixed.settings.effectsVolume, 30);
}

// The comma is both separator and key, so position decides: where a name is expected it is the
// key, after a name it separates.
TEST(Settings, KeyListsTakeEveryKeyNameAndTheCommaKey) {
    constexpr int kComma = 54, kReturn = 40, kKeypadEnter = 88, kEscape = 41, kLeftCtrl = 224,
                  kPageUp = 75, kKeypad8 = 96;
    // 'A , , , P' reads as A, separator, comma key, separator, P. A separator with nothing after
    // it adds no key, so 'A,' is just A.
    const std::pair<const char*, std::vector<int>> cases[] = {
        {"Enter, KP_Enter", {kReturn, kKeypadEnter}},
        {"Esc", {kEscape}},
        {"ctrl, Page Up, KP_8", {kLeftCtrl, kPageUp, kKeypad8}},
        {"Comma", {kComma}},
        {",", {kComma}},
        {"Space, ,", {kSpace, kComma}},
        {",, Space", {kComma, kSpace}},
        {"A , , , P", {kA, kComma, kP}},
        {"A,", {kA}},
    };
    for (const auto& [list, keys] : cases) {
        const SettingsRead r = Read(std::string("[keys]\nfire = ") + list);
        EXPECT_TRUE(r.warnings.empty()) << list << ": " << r.warnings.front();
        EXPECT_EQ(r.settings.bindings.keys[KeyBindings::kFire], keys) << list;
    }
}

TEST(Settings, ARefusedKeyListSaysWhatIsWrongWithIt) {
    // 'A,,B' fails by the rule that lets ',, Space' pass: the second comma is taken as the key,
    // and B then follows it without a separator. A misspelt name gets a suggestion when one is
    // close, otherwise a pointer to the option that lists the names.
    const std::pair<const char*, const char*> cases[] = {
        {"Space, Retrun", "got 'Space, Retrun': no key is called 'Retrun' (did you mean Return?)"},
        {"Zqxjkw", "no key is called 'Zqxjkw' (orbelune --list-keys prints every name)"},
        {"A,,B", "no comma between ',' and 'B' (a comma where a name begins is the comma key)"},
        {"A,B,C,D,E,F,G,H,I", "at most 8 keys"},
    };
    for (const auto& [list, why] : cases) {
        const SettingsRead r = Read(std::string("[keys]\nfire = ") + list);
        ASSERT_EQ(r.warnings.size(), 1u) << list;
        EXPECT_NE(r.warnings[0].find(std::string(why) + "; the default is kept"), std::string::npos)
            << r.warnings[0];
        // One bad name drops the whole list: Space in 'Space, Retrun' is valid but is not taken by
        // itself.
        EXPECT_EQ(r.settings.bindings.keys, Settings{}.bindings.keys) << list;
    }
}

TEST(Settings, AFileLargerThanASettingsFileIsNotRead) {
    // The two real lines add 25 bytes to a filler that already has the size of the limit. The
    // filler starts with '#' and so is a comment, which leaves size as the only cause for a
    // warning.
    const SettingsRead r =
        Read("[sound]\nmusic_volume = 5\n" + std::string(kMaxSettingsBytes, '#'));
    ASSERT_EQ(r.warnings.size(), 1u);
    EXPECT_NE(r.warnings[0].find("my.ini: expected a settings file of at most 64 KiB"),
              std::string::npos);
    // music_volume = 5 stands at the very start, yet the default stays: an oversized text is
    // refused whole, not read up to the limit.
    EXPECT_EQ(r.settings.musicVolume, 100);
    // A long line of a file within the limit is one bad line, not a failure.
    EXPECT_EQ(Read("[keys]\nleft = " + std::string(5000, 'x')).warnings.size(), 1u);
}

TEST(Settings, TheWrittenDefaultsReadBackAsTheDefaultsWithoutAWarning) {
    const SettingsRead r = Read(DefaultSettingsText());
    EXPECT_TRUE(r.warnings.empty()) << r.warnings.front();
    const Settings defaults;
    EXPECT_EQ(r.settings.bindings.keys, defaults.bindings.keys);
    EXPECT_EQ(r.settings.bindings.keys[KeyBindings::kLeft], (std::vector<int>{kLeft, kKeypad4}));
    EXPECT_EQ(r.settings.bindings.keys[KeyBindings::kPause][0], kP);
    // auto reads back as no scale at all. No written number can be mistaken for it, as 0 is
    // refused.
    EXPECT_FALSE(r.settings.scale);
    EXPECT_EQ(r.settings.fullscreen, true);
    EXPECT_EQ(r.settings.integerScale, false);
    EXPECT_EQ(r.settings.musicVolume, 100);
    EXPECT_EQ(r.settings.deadZone, 25);
    EXPECT_EQ(r.settings.padBindings.buttons[PadBindings::kFire], (std::vector<int>{0, 1}));
    EXPECT_EQ(r.settings.padBindings.buttons[PadBindings::kPause], (std::vector<int>{6}));
    // The leading newline ties the match to the start of a line, and pause must follow fire
    // directly. The names a, b and start stand for the numbers 0, 1 and 6 checked above.
    EXPECT_NE(DefaultSettingsText().find("\nfire = a, b\npause = start\n"), std::string::npos);
    EXPECT_FALSE(r.settings.keepGames) << "nothing is kept unless the player asks";
}

TEST(SettingsFile, TheCommandLineOverridesTheFile) {
    Settings s;
    s.scale = 3;
    s.fullscreen = false;
    s.integerScale = true;
    // The settings become the starting options and the command line is parsed on top of them, so
    // an option not given keeps the file's value. The window flag changes sense on the way:
    // fullscreen = false becomes windowed = true.
    const Options fromFile = ParseCommandLine({}, OptionsFromSettings(s, Options{})).options;
    EXPECT_EQ(fromFile.scale, 3);
    EXPECT_TRUE(fromFile.windowed);
    EXPECT_TRUE(fromFile.integerScale);
    const Options overridden =
        ParseCommandLine({"--scale", "1", "--fullscreen"}, OptionsFromSettings(s, Options{}))
            .options;
    EXPECT_EQ(overridden.scale, 1);
    EXPECT_FALSE(overridden.windowed);
    // Unset window settings leave the command line's defaults.
    const Options plain = OptionsFromSettings(Settings{}, Options{});
    EXPECT_EQ(plain.scale, Options{}.scale);
    EXPECT_EQ(plain.windowed, Options{}.windowed);
}

TEST(SettingsFile, PlaceFollowsTheBaseDirectoryRules) {
    using Env = std::map<std::string, std::string>;
    // XDG_CONFIG_HOME counts only as an absolute path; a relative or empty one falls back to
    // .config under HOME. With neither variable set the result is an empty path.
    const std::pair<Env, std::string> cases[] = {
        {{{"XDG_CONFIG_HOME", "/cfg"}, {"HOME", "/home/p"}}, "/cfg/orbelune/orbelune.ini"},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/home/p"}},
         "/home/p/.config/orbelune/orbelune.ini"},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/p"}}, "/home/p/.config/orbelune/orbelune.ini"},
        {{}, ""},
    };
    for (const auto& [env, expected] : cases) {
        EXPECT_EQ(DefaultSettingsPath(test::FakeEnv(env)).string(), expected);
    }
}

TEST(SettingsFile, WritesTheDefaultsOnceAndNeverOverwritesThePlayersFile) {
    test::TempDir dir("orbelune-settings");
    // Nothing has made the folder sub yet, so the write has to create it along with the file.
    const auto file = dir.path() / "sub" / "orbelune.ini";
    std::ostringstream err;
    ASSERT_TRUE(WriteDefaultSettings(file, err)) << err.str();
    std::ifstream in(file);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), DefaultSettingsText());

    // The temporary stream truncates the file and closes at the end of the statement, so the new
    // text is on disk before the next call looks.
    std::ofstream(file) << "[sound]\nmusic_volume = 10\n";
    EXPECT_FALSE(WriteDefaultSettings(file, err));
    EXPECT_NE(err.str().find("already exists"), std::string::npos);
    std::ostringstream loadErr;
    // 10 differs from the default 100, so it shows that the refused write left the player's text
    // alone.
    EXPECT_EQ(LoadSettings(file, false, loadErr).musicVolume, 10);
    EXPECT_EQ(loadErr.str(), "");

    // Missing: silent unless the player named the file.
    std::ostringstream quiet, told;
    LoadSettings(dir.path() / "none.ini", false, quiet);
    LoadSettings(dir.path() / "none.ini", true, told);
    EXPECT_EQ(quiet.str(), "");
    EXPECT_NE(told.str().find("cannot read the settings file"), std::string::npos);
    std::ostringstream folderErr;
    // sub is a folder by now, and a path that names one must fail as well.
    EXPECT_FALSE(WriteDefaultSettings(dir.path() / "sub", folderErr));
}

}  // namespace
}  // namespace orbelune
