#include "app/SettingsSave.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <sstream>

#include "TempDir.h"
#include "app/WriteFileWhole.h"

namespace orbelune {
namespace {

using test::TempDir;

std::string Text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

mode_t Mode(const std::filesystem::path& file) {
    struct stat s {};
    ::stat(file.c_str(), &s);
    return s.st_mode & 07777;
}

TEST(WriteFileWhole, WritesANewFileAndReplacesAnOldOneKeepingItsPermissions) {
    TempDir dir;
    const auto file = dir / "a.ini";
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(WriteFileWhole(file, "first\n"));
    EXPECT_EQ(Text(file), "first\n");
    EXPECT_EQ(Mode(file), 0644u);
    ::chmod(file.c_str(), 0600);
    std::string why;
    ASSERT_TRUE(WriteFileWhole(file, "second\n", &why)) << why;
    ::umask(mask);
    EXPECT_EQ(Text(file), "second\n");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"}) << "nothing left beside it";
}

// A page's C library reports a umask of 0777 (its file system applies none): the file must
// still be one the next start can read.
TEST(WriteFileWhole, ANewFileStaysTheOwnersToReadAndWriteWhateverTheUmask) {
    TempDir dir;
    const mode_t mask = ::umask(0777);
    const bool written = WriteFileWhole(dir / "a.ini", "text\n");
    ::umask(077);
    const bool second = WriteFileWhole(dir / "b.ini", "text\n");
    ::umask(mask);
    ASSERT_TRUE(written && second);
    EXPECT_EQ(Mode(dir / "a.ini"), 0600u);
    EXPECT_EQ(Mode(dir / "b.ini"), 0600u);
}

TEST(WriteFileWhole, ALinkStaysALinkAndTheFileItNamesIsReplaced) {
    TempDir dir;
    std::filesystem::create_directories(dir / "real");
    Write(dir / "real" / "a.ini", "old\n");
    std::filesystem::create_symlink("real/a.ini", dir / "link.ini");
    ASSERT_TRUE(WriteFileWhole(dir / "link.ini", "new\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.ini"));
    EXPECT_EQ(Text(dir / "real" / "a.ini"), "new\n");
    EXPECT_EQ(Names(dir / "real"), std::vector<std::string>{"a.ini"});
}

TEST(WriteFileWhole, AFileThatCannotBeWrittenLeavesTheOldOneAndNothingElse) {
    TempDir dir;
    Write(dir / "plain", "not a folder");
    std::filesystem::create_directories(dir / "folder.ini");
    struct Case {
        std::filesystem::path file;
        std::string reason;
    };
    const Case cases[] = {{dir / "plain" / "a.ini", "Not a directory"},
                          {dir / "missing" / "a.ini", "No such file or directory"},
                          {dir / "folder.ini", "Is a directory"}};
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(WriteFileWhole(c.file, "text\n", &why)) << c.file;
        EXPECT_EQ(why, c.reason) << c.file;
    }
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"folder.ini", "plain"}));
    EXPECT_EQ(Text(dir / "plain"), "not a folder");
}

TEST(WriteFileWhole, AFullDiskLeavesTheOldFileWhole) {
    TempDir dir;
    const auto file = dir / "a.ini";
    Write(file, "old and whole\n");
    // A child with room for 1 KiB per file, the way a nearly full disk refuses the rest.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        const bool written = WriteFileWhole(file, std::string(8192, 'x'), &why);
        ::_exit(written ? 0 : why == "File too large" ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "false, saying why";
    EXPECT_EQ(Text(file), "old and whole\n");
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.ini"});
}

TEST(SettingsSave, ANewFileHoldsTheExplainedDefaultsWithTheChangesAndItsFolderIsMade) {
    TempDir dir;
    const auto file = dir / "config" / "orbelune" / "orbelune.ini";
    Settings s;
    s.musicVolume = 30;
    std::string why;
    ASSERT_TRUE(SaveSettings(file, s, &why)) << why;
    std::string expected = DefaultSettingsText();
    expected.replace(expected.find("music_volume = 100"), 18, "music_volume = 30");
    EXPECT_EQ(Text(file), expected);
    // Saved again with the same settings, it stays as it is.
    ASSERT_TRUE(SaveSettings(file, s, &why)) << why;
    EXPECT_EQ(Text(file), expected);
}

TEST(SettingsSave, AFileItCannotReadIsLeftAsItIs) {
    TempDir dir;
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
    EXPECT_EQ(Text(dir / "large.ini"), large);
}

}  // namespace
}  // namespace orbelune
