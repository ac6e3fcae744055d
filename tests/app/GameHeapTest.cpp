#include "app/GameHeap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace orbelune {
namespace {

// A block of 100 KiB, below glibc's own threshold of 128 KiB, gets a mapping of its own.
TEST(GameHeapTest, ABlockOf64KiBOrMoreIsMappedOnItsOwn) {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "glibc's own allocator only";
#else
    UseGameHeap();
    const std::size_t before = mallinfo2().hblks;
    void* block = std::malloc(100 * 1024);
    ASSERT_NE(block, nullptr);
    const std::size_t during = mallinfo2().hblks;
    std::free(block);
    EXPECT_EQ(during, before + 1);
#endif
}

}  // namespace
}  // namespace orbelune
