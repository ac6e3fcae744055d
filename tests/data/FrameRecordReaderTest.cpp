/*
 * Checks how counted records are read into frame arrays, frame lists and glyph rectangles. The
 * tests write small files into a TempFolder, load them and compare what the owner holds with the
 * numbers in the text. Short files are where the owners differ: arrays and rectangles keep zeros
 * for what is lacking, while a list repeats the last record read.
 */
#include "data/FrameRecordReader.h"

#include <gtest/gtest.h>

#include <array>

#include "data/DataFixture.h"

namespace orbelune {
namespace {

using testing::TempFolder;

std::vector<int> Fields(const AnimFrame& f) {
    return {f.source.left, f.source.top,  f.source.right, f.source.bottom, f.width,
            f.height,      f.maskColumns, f.maskRows,     f.maskOffset};
}

// Collects from the list's cursor onward, so a caller that wants every record has to rewind the
// list first.
std::vector<std::vector<int>> Walk(FrameList list) {
    std::vector<std::vector<int>> out;
    AnimFrame f;
    while (list.Next(f)) {
        out.push_back(Fields(f));
    }
    return out;
}

TEST(FrameRecordReaderTest, RecordsMaySplitOverLinesOrShareThem) {
    const std::vector<int> r0{1, 2, 3, 4, 5, 6, 7, 8, 9};
    const std::vector<int> r1{-10, 20, 30, 40, 50, 60, 70, 80, 90};
    // All three texts hold the same two records. They differ in line breaks, tabs, a plus sign,
    // carriage returns and a missing final newline, none of which may matter.
    for (const char* text : {"2\n1 2 3 4 5 6 7 8 9\n-10 20 30 40 50 60 70 80 90\n",
                             "2 1 2 3 4\n5 6 7 8 9 -10\n20 30 40\t50 60 70 80 90",
                             "  +2\r\n1\n2\n3\n4\n5\n6\n7\n8\n9 -10 20 30 40 50 60 70 80 90\n"}) {
        SCOPED_TRACE(text);
        TempFolder dir;
        std::vector<AnimFrame> frames;
        int count = 0;
        ReadResult r = LoadFrameArray(frames, count, dir.Write("a.rec", text));
        EXPECT_EQ(r.status, ReadResult::kOk);
        ASSERT_EQ(count, 2);
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(Fields(frames[0]), r0);
        EXPECT_EQ(Fields(frames[1]), r1);
        EXPECT_EQ(frames[1].mask, nullptr);
    }
}

TEST(FrameRecordReaderTest, ShortArrayKeepsZeroFramesAndShortListRepeatsTheLastRecord) {
    TempFolder dir;
    auto path = dir.Write("short.rec", "3\n1 2 3 4 5 6 7 8 9\n");
    std::vector<AnimFrame> frames;
    int count = 0;
    ReadResult r = LoadFrameArray(frames, count, path);
    EXPECT_EQ(r.status, ReadResult::kShort);
    EXPECT_EQ(r.count, 3);
    EXPECT_EQ(r.read, 1);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(Fields(frames[2]), std::vector<int>(9, 0));

    FrameList list;
    AnimFrame working;
    r = LoadFrameList(list, working, path);
    EXPECT_EQ(r.status, ReadResult::kShort);
    // Not rewound: the cursor stays on the last node.
    ASSERT_NE(list.Position(), FrameList::kEnd);
    EXPECT_EQ(list.Position(), list.Items().size() - 1);
    list.Rewind();
    EXPECT_EQ(Walk(list), std::vector<std::vector<int>>(3, {1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The next load starts from an empty list and a zeroed working frame, so record values from
    // the first file cannot turn up among the zeros expected below.
    list.Clear();

    // Nothing read at all: all-zero frames, one per count.
    r = LoadFrameList(list, working = AnimFrame{}, dir.Write("none.rec", "2"));
    list.Rewind();
    EXPECT_EQ(Walk(list), std::vector<std::vector<int>>(2, std::vector<int>(9, 0)));
}

TEST(FrameRecordReaderTest, BossVariantReleasesOldFramesAndClearsItsListsOnlyWhenTheFileOpens) {
    TempFolder dir;
    std::vector<AnimFrame> frames(4);
    frames[0].width = 99;
    int count = 4;
    // The first and the last list get a frame, so clearing has to reach both ends of the array.
    std::array<FrameList, 10> lists{};
    lists[0].Append(frames[0]);
    lists[9].Append(frames[0]);

    ReadResult r = LoadFrameArray(frames, count, dir.Missing(), lists);
    EXPECT_EQ(r.status, ReadResult::kMissing);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(frames[0].width, 99);
    EXPECT_FALSE(lists[9].Empty());

    r = LoadFrameArray(frames, count, dir.Write("b.rec", "1 0 0 8 8 8 8 0 0 0"), lists);
    EXPECT_EQ(r.status, ReadResult::kOk);
    EXPECT_EQ(count, 1);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].width, 8);
    for (const FrameList& l : lists) {
        EXPECT_TRUE(l.Empty());
    }
}

TEST(FrameRecordReaderTest, GlyphRectsShortFileLeavesTheRestZero) {
    TempFolder dir;
    std::vector<Rect> rects;
    int count = 0;
    ReadResult r =
        LoadGlyphRects(rects, count, dir.Write("Score.rec", "3\n0 0 10 12\n10 0 20 12 "));
    // Two of the three claimed rectangles are complete, so the table has three entries and the
    // last one stays zero.
    EXPECT_EQ(r.status, ReadResult::kShort);
    ASSERT_EQ(count, 3);
    EXPECT_EQ(rects[1], (Rect{10, 0, 20, 12}));
    EXPECT_EQ(rects[2], Rect{});

    r = LoadGlyphRects(rects, count, dir.Missing());
    EXPECT_EQ(r.status, ReadResult::kMissing);
    EXPECT_EQ(count, 3);
}

}  // namespace
}  // namespace orbelune
