#include "platform/files/FileLock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TempDir.h"

namespace orbelune {
namespace {

// Each lock opens the file afresh, so two in one program wait for each other as two programs do.
// The first lets go by Release() or by ending.
TEST(FileLockTest, ASecondLockWaitsUntilTheFirstIsLetGo) {
    for (const bool released : {false, true}) {
        SCOPED_TRACE(released ? "Release()" : "ended");
        test::TempDir dir("orbelune-lock");
        const auto file = dir / "scores.lock";
        std::atomic<bool> second{false};
        std::thread other;
        {
            FileLock first(file);
            ASSERT_TRUE(first.Held()) << first.why();
            other = std::thread([&] {
                const FileLock lock(file);
                second = lock.Held();
            });
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            EXPECT_FALSE(second) << "taken while the first was held";
            if (released) {
                EXPECT_TRUE(first.Release());
                EXPECT_FALSE(first.Held());
                other.join();
                EXPECT_TRUE(second) << "taken once the first let go";
            }
        }
        if (!released) {
            other.join();
        }
        EXPECT_TRUE(second);
    }
}

TEST(FileLockTest, ALockFileThatCannotBeMadeIsNotHeldAndSaysWhy) {
    test::TempDir dir("orbelune-lock");
    const FileLock lock(dir / "no" / "such" / "scores.lock");
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(lock.why(), "No such file or directory");
}

}  // namespace
}  // namespace orbelune
