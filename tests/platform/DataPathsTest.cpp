/*
 * Checks how names written with backslashes and loose letter case become real paths, and how the
 * folder that holds the game data is found. The path tests ask a DataPaths about a small tree made
 * afresh for each test. The folder tests fill a DataFolderSources with made-up places, so neither
 * the real environment nor the installed data matters, then compare the candidate list, the folder
 * chosen and the places searched.
 */
#include "platform/files/DataPaths.h"

#include <gtest/gtest.h>

#include "platform/BmpFixture.h"
#include "platform/files/DataFolder.h"

namespace orbelune {
namespace {

namespace fs = std::filesystem;

// "원경" in CP949.
const std::string kWongyeongCp949 = "\xBF\xF8\xB0\xE6";

class DataPathsTest : public ::testing::Test {
protected:
    // Score.rec and score.rec stand side by side, which takes a file system that tells case apart.
    // The bitmap's name is stored as CP949 bytes, while the tests ask for it in the encoding of
    // this source.
    void SetUp() override {
        fs::create_directories(dir.path() / "IMAGE" / "1");
        fs::create_directories(dir.path() / "Sound");
        test::WriteFile(dir.path() / "IMAGE" / "1" / (kWongyeongCp949 + ".BMP"), {1});
        test::WriteFile(dir.path() / "IMAGE" / "Score.rec", {2});
        test::WriteFile(dir.path() / "IMAGE" / "score.rec", {3});
        test::WriteFile(dir.path() / "Sound" / "주인공.wav", {4});
    }
    test::TempDir dir{"orbelune-paths"};
};

TEST_F(DataPathsTest, ResolvesGameNames) {
    const DataPaths paths(dir.path());
    struct Case {
        const char* name;
        fs::path expected;  // relative to the root
    };
    // Folder names, file names and extensions are each matched without regard to case: Image finds
    // IMAGE, and .WAV finds .wav. The last case also has to match the Korean name against its
    // CP949 bytes on disk.
    const Case cases[] = {
        {"Image\\Score.rec", "IMAGE/Score.rec"},
        {"IMAGE/score.rec", "IMAGE/score.rec"},  // an exact match wins over a folded one
        {"Sound\\주인공.wav", "Sound/주인공.wav"},
        {"sound\\주인공.WAV", "Sound/주인공.wav"},
        {"Image\\1\\원경.bmp", fs::path("IMAGE/1") / (kWongyeongCp949 + ".BMP")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths.Resolve(c.name), dir.path() / c.expected) << c.name;
        EXPECT_TRUE(paths.Exists(c.name)) << c.name;
    }
    // With no match, Resolve still gives a path: the name as asked, with its separators turned. It
    // keeps Image even though the folder on disk is IMAGE, so only Exists tells whether something
    // is there.
    EXPECT_EQ(paths.Resolve("Image\\2\\원경.bmp"), dir.path() / "Image/2/원경.bmp");
    EXPECT_FALSE(paths.Exists("Image\\2\\원경.bmp"));
    EXPECT_FALSE(paths.Exists("Image\\근경.bmp"));
}

TEST(DataFolderTest, SearchOrderAndFirstHoldingFolderWins) {
    test::TempDir dir("orbelune-folders");
    const fs::path root = dir.path();
    for (const char* d : {"env", "cwd", "exe", "exe/data", "xdg", "dirs1", "dirs2", "install"}) {
        fs::create_directories(root / d);
    }
    DataFolderSources s;
    s.workingDirectory = root / "cwd";
    s.executableDirectory = root / "exe";
    s.installDataDir = root / "install";
    // These strings must outlive the lambda's use, since it hands out pointers into them.
    const std::string env = (root / "env").string();
    const std::string xdg = (root / "xdg").string();
    const std::string dirs = (root / "dirs1").string() + ":" + (root / "dirs2").string();
    s.getenv = [&](const char* name) -> const char* {
        const std::string_view n = name;
        return n == "ORBELUNE_DATA"   ? env.c_str()
               : n == "XDG_DATA_HOME" ? xdg.c_str()
               : n == "XDG_DATA_DIRS" ? dirs.c_str()
                                      : nullptr;
    };
    // Each XDG folder gets orbelune added, and the colon-separated list gives one candidate per
    // part. The share folder is looked for beside the executable's folder: exe gives
    // share/orbelune under the same parent.
    const std::vector<fs::path> order = {root / "env",
                                         root / "cwd",
                                         root / "exe",
                                         root / "exe/data",
                                         root / "xdg/orbelune",
                                         root / "dirs1/orbelune",
                                         root / "dirs2/orbelune",
                                         root / "share/orbelune",
                                         root / "install"};
    EXPECT_EQ(DataFolderCandidates(s), order);

    // Several candidates exist by now but are empty. Existing is not enough, and an empty folder
    // from ORBELUNE_DATA does not stop the search.
    DataFolderResult none = FindDataFolder(s);
    EXPECT_FALSE(none.folder);
    EXPECT_EQ(none.searched, order);

    // From the last place to the first: each one that holds data takes over.
    for (int i = static_cast<int>(order.size()) - 1; i >= 0; --i) {
        // Odd places get sound and even ones Image, so either folder is enough, in either case.
        // Data made in earlier rounds stays, so the winner has to be the first in order and not
        // merely the only one.
        fs::create_directories(order[i] / (i % 2 ? "sound" : "Image"));
        EXPECT_EQ(FindDataFolder(s).folder, order[i]);
    }
    // A file called Image is not a data folder.
    fs::create_directories(root / "cwd2");
    test::WriteFile(root / "cwd2" / "Image", {0});
    s.workingDirectory = root / "cwd2";
    // Without a getenv the environment's places drop out. The working directory holds only a file
    // named Image, so the search moves on to exe, which got its Image folder in the loop above.
    s.getenv = nullptr;
    EXPECT_EQ(FindDataFolder(s).folder, root / "exe");
}

// The working directory and the install folder both point at usable data here, so falling back to
// them would show as a wrong result.
TEST(DataFolderTest, ANamedFolderIsTheOnlyPlaceLookedAt) {
    test::TempDir dir("orbelune-named");
    const fs::path root = dir.path();
    fs::create_directories(root / "cwd" / "Image");
    fs::create_directories(root / "named" / "Sound");
    fs::create_directories(root / "empty");
    DataFolderSources s;
    s.workingDirectory = root / "cwd";
    s.installDataDir = root / "cwd";

    s.commandLine = root / "named";
    EXPECT_EQ(DataFolderCandidates(s), std::vector<fs::path>{root / "named"});
    EXPECT_EQ(FindDataFolder(s).folder, root / "named");
    // Unusable, it is not replaced by a folder further down the order.
    s.commandLine = root / "empty";
    const DataFolderResult empty = FindDataFolder(s);
    EXPECT_FALSE(empty.folder);
    EXPECT_EQ(empty.searched, std::vector<fs::path>{root / "empty"});
}

TEST(DataFolderTest, WhyAFolderCannotHoldTheData) {
    test::TempDir dir("orbelune-problem");
    const fs::path root = dir.path();
    fs::create_directories(root / "image-folder" / "IMAGE");
    fs::create_directories(root / "sound-folder" / "sound");
    fs::create_directories(root / "empty");
    fs::create_directories(root / "files");
    test::WriteFile(root / "files" / "Image", {0});
    test::WriteFile(root / "plain-file", {0});
    // An empty text means the folder can be used. A path that runs through a plain file counts as
    // missing, not as something that is no folder.
    const std::pair<fs::path, std::string> cases[] = {
        {root / "image-folder", ""},
        {root / "sound-folder", ""},
        {root / "empty", "holds neither Image/ nor Sound/"},
        {root / "files", "holds neither Image/ nor Sound/"},
        {root / "plain-file", "not a folder"},
        {root / "missing", "no such folder"},
        {root / "plain-file" / "below", "no such folder"},
    };
    for (const auto& [folder, problem] : cases) {
        EXPECT_EQ(DataFolderProblem(folder), problem) << folder;
    }
}

}  // namespace
}  // namespace orbelune
