/*
 * Checks that saving settings changes the player's text as little as possible. UpdateSettingsText
 * gets an old text and a Settings, and its result is compared byte for byte or read back through
 * ReadSettings. Writer and reader have to agree: the writer must edit the line the reader counts
 * and write values the reader accepts. The last test holds SettingLines, which gives each setting
 * as section, name and value, to the default text.
 */
#include "app/SettingsUpdate.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace orbelune {
namespace {

constexpr int kJ = 13, kLeft = 80, kKeypad4 = 92;  // SDL scan codes

// Drops the warnings, because several of the old texts hold bad lines on purpose.
Settings FromText(const std::string& text) {
    std::istringstream in(text);
    return ReadSettings(in, "old.ini").settings;
}

// Holds what an edit must not disturb: mixed-case names, uneven spacing, comments, an unknown name
// and an unknown section. The music_volume = 5 under [colours] does not count; the value in force
// is 80.
const char* const kPlayersFile =
    "# My settings. Don't touch.\n"
    "[Sound]\n"
    "  Music_Volume=80\n"
    "; the effects were too loud\n"
    "effects_volume = 40\n"
    "\n"
    "# keys follow\n"
    "[keys]\n"
    "fire = space , j\n"
    "jump = X\n"
    "\n"
    "[colours]\n"
    "music_volume = 5\n";

TEST(SettingsUpdate, SettingsAsTheFileHoldsThemLeaveItByteForByte) {
    // In the last text the reader keeps 10, since the unreadable 'loud' changes nothing. Saving 10
    // must then leave the bad line alone; it is replaced only once the value changes, as the next
    // test shows.
    const std::string files[] = {
        "",
        DefaultSettingsText(),
        kPlayersFile,
        "[sound]\r\nmusic_volume = 70\r\n",
        "\xEF\xBB\xBF[window]\nscale = 2",
        "[sound]\nmusic_volume = 10\nmusic_volume = loud\n",
    };
    for (const std::string& old : files) {
        std::string body = old.starts_with("\xEF\xBB\xBF") ? old.substr(3) : old;
        EXPECT_EQ(UpdateSettingsText(old, FromText(body)), old) << old;
    }
}

TEST(SettingsUpdate, OnlyWhatChangedIsRewrittenOrAdded) {
    struct Case {
        std::string name;
        std::string old;
        std::function<void(Settings&)> change;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"a value keeps its line, its name as written and its spacing", kPlayersFile,
         [](Settings& s) { s.musicVolume = 50; },
         std::string(kPlayersFile).replace(std::string(kPlayersFile).find("=80"), 3, "=50")},
        {"the last of two lines is the one that counts",
         "[sound]\nmusic_volume = 10\nmusic_volume = 20\n", [](Settings& s) { s.musicVolume = 30; },
         "[sound]\nmusic_volume = 10\nmusic_volume = 30\n"},
        {"a line that could not be read is replaced",
         "[sound]\nmusic_volume = 10\nmusic_volume = loud\n",
         [](Settings& s) { s.musicVolume = 30; },
         "[sound]\nmusic_volume = 10\nmusic_volume = 30\n"},
        {"keys are written by SDL's names", "[keys]\nfire = space\n",
         [](Settings& s) {
             s.bindings.keys[KeyBindings::kFire] = {kLeft, kJ};
         },
         "[keys]\nfire = Left, J\n"},
        {"a setting the file lacks joins its section, before the next one's comments",
         "[sound]\nmusic_volume = 80\n\n# the pad\n[controller]\ndead_zone = 30\n",
         [](Settings& s) { s.effectsVolume = 40; },
         "[sound]\nmusic_volume = 80\neffects_volume = 40\n\n# the pad\n[controller]\n"
         "dead_zone = 30\n"},
        {"a missing section is appended", "[sound]\nmusic_volume = 80",
         [](Settings& s) {
             // Pause is set before scale, yet [window] comes out before [controller]: the order
             // does not follow the assignments. The old text also lacks a final newline, which
             // must be added before the new sections.
             s.padBindings.buttons[PadBindings::kPause] = {2};
             s.scale = 3;
         },
         "[sound]\nmusic_volume = 80\n\n[window]\nscale = 3\n\n[controller]\npause = x\n"},
        {"an empty file gets only what differs from the defaults", "",
         [](Settings& s) {
             // Unset and true mean the same for fullscreen, so this writes nothing, while
             // integer_scale leaves its default and gets a line.
             s.fullscreen = true;
             s.integerScale = true;
         },
         "[window]\ninteger_scale = yes\n"},
        {"a line under an unknown section is not the setting",
         "[colours]\nmusic_volume = 5\n[sound]\n", [](Settings& s) { s.musicVolume = 50; },
         "[colours]\nmusic_volume = 5\n[sound]\nmusic_volume = 50\n"},
        {"a value left empty gets one", "[window]\nscale =\n", [](Settings& s) { s.scale = 2; },
         "[window]\nscale = 2\n"},
        {"CR LF line ends stay", "[sound]\r\nmusic_volume = 80\r\n",
         [](Settings& s) {
             s.musicVolume = 50;
             s.effectsVolume = 40;
         },
         "[sound]\r\nmusic_volume = 50\r\neffects_volume = 40\r\n"},
        {"a byte-order mark stays", "\xEF\xBB\xBF[sound]\nmusic_volume = 80\n",
         [](Settings& s) { s.musicVolume = 5; }, "\xEF\xBB\xBF[sound]\nmusic_volume = 5\n"},
    };
    for (const Case& c : cases) {
        Settings s = FromText(c.old.starts_with("\xEF\xBB\xBF") ? c.old.substr(3) : c.old);
        // Starting from the old text's own settings means that fields the change does not touch
        // must cause no edit.
        c.change(s);
        EXPECT_EQ(UpdateSettingsText(c.old, s), c.expected) << c.name;
    }
}

// What is written reads back as the settings it was written from, whatever the file held.
TEST(SettingsUpdate, TheNewTextReadsBackAsTheSettings) {
    Settings changed;
    changed.bindings.keys[KeyBindings::kLeft] = {kJ};
    changed.bindings.keys[KeyBindings::kFire] = {kLeft, kKeypad4};
    // An empty list must be written out as no keys; leaving the line out would bring the default
    // keys back.
    changed.bindings.keys[KeyBindings::kPause] = {};
    changed.scale = 4;
    changed.fullscreen = false;
    changed.integerScale = true;
    changed.musicVolume = 0;
    changed.effectsVolume = 35;
    changed.deadZone = 90;
    changed.padBindings.buttons[PadBindings::kFire] = {3, 9};
    // Plain defaults are a real case: over the player's file they must turn 80 back into 100.
    const Settings settings[] = {Settings{}, changed};
    const std::string files[] = {"", DefaultSettingsText(), kPlayersFile,
                                 "[keys]\nfire = Q\nfire = nosuchkey\n[window\nscale = 2\n"};
    for (const Settings& s : settings) {
        for (const std::string& old : files) {
            std::istringstream in(UpdateSettingsText(old, s));
            const SettingsRead back = ReadSettings(in, "new.ini");
            EXPECT_EQ(back.settings.bindings.keys, s.bindings.keys) << old;
            EXPECT_EQ(back.settings.scale, s.scale) << old;
            // A text that states the default gives a value where a plain Settings has none, so
            // unset counts as yes here and as no for integerScale.
            EXPECT_EQ(back.settings.fullscreen.value_or(true), s.fullscreen.value_or(true)) << old;
            EXPECT_EQ(back.settings.integerScale.value_or(false), s.integerScale.value_or(false));
            EXPECT_EQ(back.settings.musicVolume, s.musicVolume) << old;
            EXPECT_EQ(back.settings.effectsVolume, s.effectsVolume) << old;
            EXPECT_EQ(back.settings.deadZone, s.deadZone) << old;
            EXPECT_EQ(back.settings.padBindings.buttons, s.padBindings.buttons) << old;
        }
    }
}

TEST(SettingsUpdate, EverySettingLineIsOneTheReaderTakes) {
    for (const SettingLine& line : SettingLines(Settings{})) {
        std::istringstream in("[" + line.section + "]\n" + line.name + " = " + line.value + "\n");
        EXPECT_TRUE(ReadSettings(in, "one.ini").warnings.empty()) << line.name;
    }
    // The same settings, names and values as the file --write-config writes, none left out.
    std::istringstream defaults(DefaultSettingsText());
    std::vector<SettingLine> written;
    std::string line, section;
    while (std::getline(defaults, line)) {
        if (line.starts_with("[")) {
            section = line.substr(1, line.size() - 2);
        } else if (const auto eq = line.find(" = "); eq != std::string::npos && line[0] != '#') {
            // eq + 3 steps over ' = ': in 'music_volume = 100' eq is 12 and the value starts at
            // 15.
            written.push_back({section, line.substr(0, eq), line.substr(eq + 3)});
        }
    }
    const std::vector<SettingLine> lines = SettingLines(Settings{});
    // The loop below uses one index for both lists, so unequal lengths must stop the test here.
    // Comparing by index also makes the order part of the check.
    ASSERT_EQ(lines.size(), written.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].section, written[i].section) << i;
        EXPECT_EQ(lines[i].name, written[i].name) << i;
        EXPECT_EQ(lines[i].value, written[i].value) << i;
    }
}

}  // namespace
}  // namespace orbelune
