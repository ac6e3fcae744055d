/*
 * Finds the folder for screenshots and a free file name in it. The folder comes from
 * XDG_PICTURES_DIR in the environment, then from the desktop's user-dirs.dirs file, then from
 * Pictures under HOME, with the game's own folder added. A source that is relative, unreadable or
 * malformed is passed over for the next one. The environment is a map handed in through FakeEnv,
 * while the files are real ones in temporary folders.
 */
#include "app/Screenshots.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "TempDir.h"
#include "app/FakeEnv.h"

namespace orbelune {
namespace {

TEST(Screenshots, FolderFromPicturesDirOrHome) {
    using Env = std::map<std::string, std::string>;
    // A relative XDG_PICTURES_DIR counts as not set. With neither variable there is no folder at
    // all, and the result is an empty path. The Pictures results need /home/p to have no
    // user-dirs.dirs file of its own.
    const std::pair<Env, std::string> cases[] = {
        {{{"XDG_PICTURES_DIR", "/pics"}, {"HOME", "/home/p"}}, "/pics/orbelune"},
        {{{"XDG_PICTURES_DIR", "pics"}, {"HOME", "/home/p"}}, "/home/p/Pictures/orbelune"},
        {{{"HOME", "/home/p"}}, "/home/p/Pictures/orbelune"},
        {{}, ""},
    };
    for (const auto& [env, expected] : cases) {
        EXPECT_EQ(ScreenshotFolder(test::FakeEnv(env)).string(), expected);
    }
}

TEST(Screenshots, TheDesktopsPicturesFolderAsItsOwnToolsReadIt) {
    // The value must be in closed double quotes and be absolute or start with $HOME, followed by a
    // slash or the end. A backslash keeps the next character as it is, so \$1 stays $1. The last
    // usable line wins: B replaces A, but a later relative path does not.
    const std::pair<std::string, std::string> cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"# comment\n  XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n\tXDG_PICTURES_DIR = \"/srv/pics/\"",
         "/srv/pics"},
        {"XDG_PICTURES_DIR=\"$HOME\"", "/home/p"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\" \\$1\"  # trailing", "/home/p/My \"Pics\" $1"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\r\nXDG_PICTURES_DIR=\"$HOME/B\"\r\n", "/home/p/B"},
        {"XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/p/A"},
        // What the desktop's tools do not take either.
        {"# XDG_PICTURES_DIR=\"$HOME/Bilder\"", ""},
        {"XDG_PICTURES_DIR=$HOME/Bilder", ""},
        {"XDG_PICTURES_DIR=\"Bilder\"", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder", ""},
        {"XDG_PICTURES_DIR=\"\"", ""},
        {"XDG_PICTURES_DIRS=\"/x\"", ""},
        {"XDG_PICTURES_DIR", ""},
        {"XDG_PICTURES_DIR=\"/a\\", ""},
        {std::string("XDG_PICTURES_DIR=\"/a\0b\""), ""},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(PicturesDirFromUserDirs(text, "/home/p").string(), expected) << text;
    }
    // Without a home there is nothing to put in place of $HOME, so the line gives no folder.
    EXPECT_EQ(PicturesDirFromUserDirs("XDG_PICTURES_DIR=\"$HOME/Bilder\"", ""), "");
}

TEST(Screenshots, TheEnvironmentThenTheDesktopsFileThenPictures) {
    test::TempDir dir("orbelune-user-dirs");
    const std::string home = (dir / "home").string();
    const std::string config = (dir / "config").string();
    std::filesystem::create_directories(dir / "home" / ".config");
    std::filesystem::create_directories(dir / "config");
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir / "home" / ".config" / "user-dirs.dirs")
        << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    std::ofstream(dir / "config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/Fotos\"\n";
    using Env = std::map<std::string, std::string>;
    // XDG_CONFIG_HOME replaces HOME's .config rather than adding to it: set to home, which has no
    // user-dirs.dirs directly inside, it leads to Pictures and not to Bilder. A relative value is
    // ignored, and .config is used again.
    const std::pair<Env, std::string> cases[] = {
        {{{"HOME", home}}, home + "/Bilder/orbelune"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", config}}, "/srv/Fotos/orbelune"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", "config"}}, home + "/Bilder/orbelune"},
        {{{"HOME", home}, {"XDG_PICTURES_DIR", "/pics"}}, "/pics/orbelune"},
        {{{"HOME", home}, {"XDG_CONFIG_HOME", home}}, home + "/Pictures/orbelune"},
        {{{"XDG_CONFIG_HOME", config}}, "/srv/Fotos/orbelune"},
    };
    for (const auto& [env, expected] : cases) {
        EXPECT_EQ(ScreenshotFolder(test::FakeEnv(env)).string(), expected);
    }
}

TEST(Screenshots, AnOversizedOrStrangeDesktopFileIsNotRead) {
    test::TempDir dir("orbelune-user-dirs-bad");
    const std::string home = dir.path().string();
    std::filesystem::create_directories(dir / ".config");
    const auto file = dir / ".config" / "user-dirs.dirs";
    const std::map<std::string, std::string> env = {{"HOME", home}};
    // A file larger than 64 KiB is not read at all, whatever it holds.
    std::ofstream(file) << std::string(64 * 1024, '#') << "\nXDG_PICTURES_DIR=\"$HOME/Late\"\n";
    EXPECT_EQ(ScreenshotFolder(test::FakeEnv(env)).string(), home + "/Pictures/orbelune");
    // Bytes of every value, no line end anywhere.
    {
        // The inner block closes the stream, and so flushes it, before the folder is looked up.
        std::ofstream junk(file, std::ios::binary | std::ios::trunc);
        // 60,000 bytes stay below the 65,536 of the size limit, so this file is rejected for its
        // content. As 7919 is odd, every 256 steps in a row produce each byte value once.
        for (int i = 0; i < 60'000; ++i) {
            junk.put(static_cast<char>(i * 7919 % 256));
        }
    }
    EXPECT_EQ(ScreenshotFolder(test::FakeEnv(env)).string(), home + "/Pictures/orbelune");
    // A folder where the file should be.
    std::filesystem::remove(file);
    // The regular file has to be removed first, since a folder cannot be created where one stands.
    std::filesystem::create_directories(file);
    EXPECT_EQ(ScreenshotFolder(test::FakeEnv(env)).string(), home + "/Pictures/orbelune");
}

TEST(Screenshots, ANewNameNeverReplacesAnOlderShot) {
    test::TempDir dir("orbelune-shots");
    const std::time_t now = 1'800'000'000;
    // NextScreenshotFile only picks a name; the test creates the file itself to make that name
    // taken.
    const auto first = NextScreenshotFile(dir.path(), now);
    EXPECT_EQ(first.extension(), ".png");
    EXPECT_EQ(first.filename().string().rfind("orbelune-20", 0), 0u) << first;
    std::ofstream(first) << "x";
    const auto second = NextScreenshotFile(dir.path(), now);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    // Empty files are enough, as a name counts as taken once it exists. With the plain name and -2
    // to -100 all taken, the search gives up with an empty path.
    for (int n = 2; n <= 100; ++n) {
        std::ofstream(dir.path() / (first.stem().string() + "-" + std::to_string(n) + ".png"));
    }
    EXPECT_TRUE(NextScreenshotFile(dir.path(), now).empty());
}

}  // namespace
}  // namespace orbelune
