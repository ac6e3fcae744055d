/*
 * Settings are saved to a file, and the file's bytes are compared with what they should be. A new
 * file is the default text with the changed values put in, and saving the same settings again must
 * not alter it. When saving is not possible, SaveSettings returns false and gives the exact
 * reason.
 */
#include "app/SettingsSave.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "TempDir.h"

namespace orbelune {
namespace {

using test::TempDir;

// Reads in binary mode, so line ends are compared as they are on disk.
std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(SettingsSave, ANewFileHoldsTheExplainedDefaultsWithTheChangesAndItsFolderIsMade) {
    TempDir dir;
    const auto file = dir / "config" / "orbelune" / "orbelune.ini";
    Settings s;
    s.musicVolume = 30;
    std::string why;
    ASSERT_TRUE(SaveSettings(file, s, &why)) << why;
    std::string expected = DefaultSettingsText();
    // 18 is the length of "music_volume = 100", the text being replaced.
    expected.replace(expected.find("music_volume = 100"), 18, "music_volume = 30");
    EXPECT_EQ(Text(file), expected);
    // Saved again with the same settings, it stays as it is.
    ASSERT_TRUE(SaveSettings(file, s, &why)) << why;
    EXPECT_EQ(Text(file), expected);
}

TEST(SettingsSave, AFileItCannotReadIsLeftAsItIs) {
    TempDir dir;
    // The filler alone is as long as the limit, so the lines before it push the file over.
    const std::string large = "[sound]\nmusic_volume = 5\n" + std::string(kMaxSettingsBytes, '#');
    Write(dir / "large.ini", large);
    std::filesystem::create_directories(dir / "folder.ini");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "large.ini", "it is larger than 64 KiB, so it is left as it is"},
        {dir / "folder.ini", "it is not a file"},
        {"", "there is no place for it (neither XDG_CONFIG_HOME nor HOME is set)"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SaveSettings(c.file, Settings{}, &why)) << c.file;
        EXPECT_EQ(why, c.reason) << c.file;
    }
    // The refusal must also have left the contents untouched.
    EXPECT_EQ(Text(dir / "large.ini"), large);
}

}  // namespace
}  // namespace orbelune
