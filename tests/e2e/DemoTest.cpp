// The attract demo through the real binary and the asset pack.
#include <gtest/gtest.h>

#include <fstream>

#include "e2e/Harness.h"

namespace orbelune::e2e {
namespace {

long DemoRecords() {
    std::ifstream in(std::filesystem::path(PackDir()) / "Image" / "Demo.dmo");
    long n = 0;
    long a = 0, b = 0, c = 0, d = 0;
    while (in >> a >> b >> c >> d) {
        ++n;
    }
    return n;
}

struct Span {
    long first = -1;
    long last = -1;
};

std::vector<Span> DemoSpans(const std::vector<TraceRow>& t) {
    std::vector<Span> spans;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        if (t[i].mode != "demo") {
            continue;
        }
        if (spans.empty() || spans.back().last != i - 1) {
            spans.push_back({i, i});
        } else {
            spans.back().last = i;
        }
    }
    return spans;
}

TEST(Demo, PlaysEveryRecordThenReturnsAndReplaysFromTheStart) {
    if (!PackExists()) {
        GTEST_SKIP() << "no asset pack at " << PackDir();
    }
    const long records = DemoRecords();
    ASSERT_GT(records, 1000);
    TempDir dir;
    const long frames = 2 * (501 + records + 1) + 10;
    const GameRun run = RunGame(dir, "", {"--data", PackDir(), "--frames", std::to_string(frames)});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto& t = run.trace;
    const std::vector<Span> spans = DemoSpans(t);
    ASSERT_EQ(spans.size(), 2u);
    for (const Span& s : spans) {
        // One demo frame per record, and one more that finds the track over.
        EXPECT_EQ(s.last - s.first + 1, records + 1);
        EXPECT_EQ(t[s.first - 1]["idle"], 501);
        EXPECT_EQ(t[s.last]["menuActive"], 1);
        EXPECT_EQ(t[s.last + 1].mode, "menu");
    }
    // Each attract mode flies the track from its first record.
    for (long k = 0; k <= records; ++k) {
        ASSERT_EQ(t[spans[0].first + k]["x"], t[spans[1].first + k]["x"]) << "frame " << k;
        ASSERT_EQ(t[spans[0].first + k]["y"], t[spans[1].first + k]["y"]) << "frame " << k;
    }
}

}  // namespace
}  // namespace orbelune::e2e
