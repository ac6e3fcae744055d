/*
 * Checks where screenshots go and how their files are named, using a made-up environment and a
 * fixed time so that neither the user's folders nor the clock matter.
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
    // A relative XDG_PICTURES_DIR is passed over in favour of HOME, and with neither variable the
    // path is empty.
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

TEST(Screenshots, ANewNameNeverReplacesAnOlderShot) {
    test::TempDir dir("orbelune-shots");
    const std::time_t now = 1'800'000'000;
    const auto first = NextScreenshotFile(dir.path(), now);
    EXPECT_EQ(first.extension(), ".png");
    // Only the century is checked, so the local time zone cannot change the outcome.
    EXPECT_EQ(first.filename().string().rfind("orbelune-20", 0), 0u) << first;
    std::ofstream(first) << "x";
    const auto second = NextScreenshotFile(dir.path(), now);
    EXPECT_NE(second, first);
    EXPECT_EQ(second.stem().string(), first.stem().string() + "-2");
    // The plain name and the suffixes -2 to -100 are now all taken, and an empty path reports that
    // no name is left.
    for (int n = 2; n <= 100; ++n) {
        std::ofstream(dir.path() / (first.stem().string() + "-" + std::to_string(n) + ".png"));
    }
    EXPECT_TRUE(NextScreenshotFile(dir.path(), now).empty());
}

}  // namespace
}  // namespace orbelune
