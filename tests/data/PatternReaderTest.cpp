/*
 * Checks that LoadPatternFile reads a count and then that many x y pairs into a StepList, and
 * hands the list back rewound. A short file still yields the full count of pairs, filled from the
 * last values read.
 */
#include "data/PatternReader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "data/DataFixture.h"

namespace orbelune {
namespace {

using testing::TempFolder;
using Pairs = std::vector<std::pair<int, int>>;

// Takes the list by value, so the walk moves the cursor of a copy and the caller's list stays
// rewound.
Pairs Walk(StepList list) {
    Pairs out;
    int x, y;
    while (list.Next(x, y)) {
        out.emplace_back(x, y);
    }
    return out;
}

TEST(PatternReaderTest, CountsShortFilesAndRewind) {
    struct Case {
        const char* text;
        Pairs expected;
        ReadResult::Status status;
    };
    // In the third case both reads of the last pair fail, so 30 40 appears twice. With no pair at
    // all, the values are still 0 0.
    const Case cases[] = {
        {"0", {}, ReadResult::kOk},
        {"2\n10 20\n30 40\n", {{10, 20}, {30, 40}}, ReadResult::kOk},
        {"3\n10 20\n30 40\n", {{10, 20}, {30, 40}, {30, 40}}, ReadResult::kShort},
        {"2\n", {{0, 0}, {0, 0}}, ReadResult::kShort},
        {"2 5 6 7", {{5, 6}, {7, 6}}, ReadResult::kShort},  // a failed read keeps the old value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder dir;
        StepList list;
        ReadResult r = LoadPatternFile(list, dir.Write("p.ptn", c.text));
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(list.Position(), c.expected.empty() ? StepList::kEnd : 0u);  // rewound
        EXPECT_EQ(Walk(list), c.expected);
    }
    StepList list;
    EXPECT_EQ(LoadPatternFile(list, TempFolder{}.Missing()).status, ReadResult::kMissing);
    EXPECT_TRUE(list.Empty());
}

}  // namespace
}  // namespace orbelune
