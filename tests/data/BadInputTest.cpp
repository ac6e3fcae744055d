// Files a player may have edited or copied from a damaged disk: each reader gives a clear outcome.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "data/DataFixture.h"
#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"
#include "data/PatternReader.h"
#include "enemy/WaveManager.h"

namespace orbelune {
namespace {

using testing::TempFolder;

// Flattening the owner's contents into plain numbers lets two runs be compared with a single ==,
// whatever record type the reader fills.
struct Outcome {
    ReadResult result;
    std::vector<int> data;  // what the owner holds afterwards, flattened
};

void Put(std::vector<int>& out, const AnimFrame& f) {
    out.insert(out.end(), {f.source.left, f.source.top, f.source.right, f.source.bottom, f.width,
                           f.height, f.maskColumns, f.maskRows, f.maskOffset});
}

// Every text reader, run on an owner that already holds one sentinel record (value 42).
struct Reader {
    const char* name;
    // Each call builds a fresh owner, so no case sees records left by an earlier one.
    std::function<Outcome(const std::filesystem::path&)> run;
};

// A width of 42 cannot be mistaken for a zeroed frame, so a kept record is told from a cleared
// one.
AnimFrame Sentinel() {
    AnimFrame f;
    f.width = 42;
    return f;
}

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers{
        {"frame array",
         [](const std::filesystem::path& p) {
             std::vector<AnimFrame> frames{Sentinel()};
             int count = 1;
             // Braced initialisers are evaluated from left to right, so count is copied after the
             // load has set it. The other entries that store a count rely on the same order.
             Outcome o{LoadFrameArray(frames, count, p), {count}};
             for (const AnimFrame& f : frames) {
                 Put(o.data, f);
             }
             return o;
         }},
        {"boss frame array",
         [](const std::filesystem::path& p) {
             std::vector<AnimFrame> frames{Sentinel()};
             int count = 1;
             std::vector<FrameList> lists(10);
             lists[3].Append(Sentinel());
             Outcome o{LoadFrameArray(frames, count, p, lists), {count}};
             for (const AnimFrame& f : frames) {
                 Put(o.data, f);
             }
             // Holds 1 while list 3 still has its frame, so a load that empties the lists shows up
             // even if the frames agree.
             o.data.push_back(!lists[3].Empty());
             return o;
         }},
        {"frame list",
         [](const std::filesystem::path& p) {
             FrameList list;
             list.Append(Sentinel());
             AnimFrame working;
             Outcome o{LoadFrameList(list, working, p), {}};
             // Loading leaves the cursor on the last node; without the rewind the walk would miss
             // the earlier records.
             list.Rewind();
             AnimFrame f;
             while (list.Next(f)) {
                 Put(o.data, f);
             }
             return o;
         }},
        {"glyph rects",
         [](const std::filesystem::path& p) {
             std::vector<Rect> rects{{42, 0, 0, 0}};
             int count = 1;
             Outcome o{LoadGlyphRects(rects, count, p), {count}};
             for (const Rect& r : rects) {
                 o.data.insert(o.data.end(), {r.left, r.top, r.right, r.bottom});
             }
             return o;
         }},
        {"pattern",
         [](const std::filesystem::path& p) {
             StepList list;
             list.Append(42, 42);
             Outcome o{LoadPatternFile(list, p), {}};
             list.Rewind();
             int x, y;
             while (list.Next(x, y)) {
                 o.data.insert(o.data.end(), {x, y});
             }
             return o;
         }},
        {"stage map",
         [](const std::filesystem::path& p) {
             WaveManager m;
             m.entries.emplace_back().spawnFrame = 42;
             m.entryCount = 1;
             Outcome o{m.LoadMap(p), {m.entryCount}};
             for (const WaveEntry& e : m.entries) {
                 o.data.insert(o.data.end(), {e.spawnFrame, e.pattern, e.kind, e.speed});
             }
             return o;
         }},
        {"items",
         [](const std::filesystem::path& p) {
             WaveManager m;
             m.items.emplace_back().appearFrame = 42;
             m.itemCount = 1;
             Outcome o{m.LoadItems(p), {m.itemCount}};
             for (const Item& i : m.items) {
                 o.data.insert(o.data.end(), {i.appearFrame, i.y});
             }
             return o;
         }},
    };
    return readers;
}

TEST(BadInputTest, RefusedCountKeepsWhatTheOwnerHadAsForAMissingFile) {
    TempFolder dir;
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        // A missing file leaves the sentinel in place, so its data is the measure for an owner
        // that was not touched.
        const Outcome missing = reader.run(dir.Missing());
        EXPECT_EQ(missing.result.status, ReadResult::kMissing);
        // Each text fails on the count itself: negative, above 65536, too large for an int, or no
        // number at all. 1025 is below the limit, but the text has fewer bytes than the records it
        // claims. Only one byte order mark is skipped, so a second one stands where the count
        // should be. The 1 after the marks is a separate literal because the hex escape would
        // otherwise take in the digit.
        for (const char* text :
             {"-1 1 2 3 4 5 6 7 8 9", "65537 1 2 3 4 5 6 7 8 9", "1025 1 2 3 4 5 6 7 8 9",
              "\xEF\xBB\xBF\xEF\xBB\xBF"
              "1",
              "\xEF\xBB", "-2147483648", "2147483648 1 2", "99999999999999999999", "", "  \n",
              "abc 1", "- 1", "+"}) {
            SCOPED_TRACE(text);
            Outcome o = reader.run(dir.Write("f", text));
            EXPECT_EQ(o.result.status, ReadResult::kMalformed);
            EXPECT_TRUE(o.result.refused);
            EXPECT_FALSE(o.result.why.empty());
            EXPECT_EQ(o.data, missing.data);
        }
    }
}

// The test runs as root on CI machines, where no permission bit keeps a file from being read.
void DropRoot() {
    // The group is changed first, because after setuid the process may no longer be allowed to
    // change it. Exit code 2 makes a failed switch fail the test, which expects 0.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::exit(2);
    }
}

TEST(BadInputTest, FolderOrForbiddenFileIsUnreadableAndKeepsWhatTheOwnerHad) {
    TempFolder dir;
    const std::filesystem::path folder = dir.Root() / "folder.rec";
    std::filesystem::create_directory(folder);
    const std::filesystem::path locked = dir.Write("locked.rec", "1\n1 2 3 4 5 6 7 8 9\n");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const Outcome missing = reader.run(dir.Missing());
        const Outcome o = reader.run(folder);
        EXPECT_EQ(o.result.status, ReadResult::kUnreadable);
        EXPECT_EQ(o.result.why, "a folder, not a file");
        EXPECT_EQ(o.data, missing.data);
        // The block runs in a child process, so giving up root there does not affect the readers
        // still to come. Only the exit code comes back, which is why all three conditions are
        // folded into 0 or 1.
        EXPECT_EXIT(
            {
                DropRoot();
                const Outcome l = reader.run(locked);
                std::exit(l.result.status == ReadResult::kUnreadable &&
                                  l.result.why == "Permission denied" && l.data == missing.data
                              ? 0
                              : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
    std::vector<AnimFrame> frames(1);
    // The frame asks for a mask of one cell, so the null pointer checked below means that none was
    // loaded, not that none was wanted.
    frames[0].maskColumns = frames[0].maskRows = 1;
    EXPECT_EQ(LoadMasks(frames, folder).status, ReadResult::kUnreadable);
    EXPECT_EQ(frames[0].mask, nullptr);
}

TEST(BadInputTest, ByteOrderMarkAtTheStartIsSkipped) {
    TempFolder dir;
    // Eighteen numbers are enough for two records of every reader. Those with shorter records
    // leave the rest unread: the pattern reader takes 1 2 and 3 4 and still reports kOk.
    const std::string text = "2\n1 2 3 4 5 6 7 8 9\n9 8 7 6 5 4 3 2 1\n";
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const Outcome plain = reader.run(dir.Write("plain", text));
        const Outcome marked = reader.run(dir.Write("marked", "\xEF\xBB\xBF" + text));
        EXPECT_EQ(marked.result.status, ReadResult::kOk);
        EXPECT_EQ(marked.data, plain.data);
    }
}

TEST(BadInputTest, TextThatIsNotANumberEndsTheReadingLikeTheEndOfTheFile) {
    TempFolder dir;
    // Nine records are claimed but only ten numbers follow. Each tail is joined directly to the
    // last 1, so the first one gives 1x: the 1 is still read and the x ends the reading.
    const std::string prefix = "9\n1 2 3 4 5 6 7 8 9\n1";
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const Outcome ended = reader.run(dir.Write("short", prefix));
        EXPECT_EQ(ended.result.status, ReadResult::kShort);
        // The explicit length keeps the zero byte in its tail; built from a plain C string, that
        // tail would be empty.
        for (const std::string& tail :
             std::vector<std::string>{"x 2 3", ".5 6 7 8 9", " - 4", " 99999999999 5",
                                      " 2147483648", std::string("\0 5 6", 4), " 0x10 5"}) {
            SCOPED_TRACE(tail);
            Outcome o = reader.run(dir.Write("bad", prefix + tail));
            EXPECT_EQ(o.result.status, ReadResult::kMalformed) << o.result.why;
            EXPECT_FALSE(o.result.refused);
            EXPECT_EQ(o.result.read, ended.result.read);
            if (tail != " 0x10 5") {  // its 0 is read before the x
                EXPECT_EQ(o.data, ended.data);
            }
        }
    }
}

TEST(BadInputTest, CountAtTheLimitWithFewRecordsKeepsTheShortFileBehaviour) {
    TempFolder dir;
    std::vector<AnimFrame> frames;
    int count = 0;
    // Beyond 1,024 records a count needs as many bytes in the file as it claims records.
    const std::string oneRecord = "1 2 3 4 5 6 7 8 9\n";
    // A count of 1024 is accepted whatever the size of the file, so these few bytes are enough.
    ReadResult r = LoadFrameArray(frames, count, dir.Write("k.rec", "1024\n" + oneRecord));
    EXPECT_EQ(r.status, ReadResult::kShort);
    EXPECT_EQ(count, 1024);
    const std::string head = "65536\n" + oneRecord;
    // The head has 6 + 18 = 24 bytes, so 65512 spaces bring the file to exactly 65536 bytes, one
    // for each claimed record.
    r = LoadFrameArray(frames, count,
                       dir.Write("a.rec", head + std::string(kMaxRecords - head.size(), ' ')));
    EXPECT_EQ(r.status, ReadResult::kShort);
    ASSERT_EQ(count, kMaxRecords);
    EXPECT_EQ(frames.size(), static_cast<std::size_t>(kMaxRecords));
    EXPECT_EQ(frames[0].width, 5);
    EXPECT_EQ(frames.back().width, 0);

    FrameList list;
    AnimFrame working;
    r = LoadFrameList(list, working, dir.Write("b.rec", "2\n1 2 3 4 5 6 7 8 9\n"));
    EXPECT_EQ(r.status, ReadResult::kShort);
    list.Rewind();
    AnimFrame f;
    int n = 0;
    while (list.Next(f)) {
        EXPECT_EQ(f.width, 5);
        ++n;
    }
    EXPECT_EQ(n, 2);
}

TEST(BadInputTest, MaskSizesThatAreNegativeOverflowOrExceedTheGridGetNoMask) {
    TempFolder dir;
    auto path = dir.Write("m.col", std::string(10000, '\1'));
    struct Case {
        int columns, rows, offset;
        bool getsMask;
        int ones;  // bytes read as 1
    };
    // The largest mask has 80 x 60 = 4800 cells. Signs need a check of their own, as -3 times -3
    // is a positive 9, and 65536 x 65536 would wrap to 0 in 32 bits. A bad offset still gives a
    // mask: from 9998 only two of the four bytes exist in the 10000 byte file and the rest are 0,
    // while an offset at or past the end, or below 0, gives zeros alone.
    const Case cases[] = {
        {-1, 2, 0, false, 0},        {2, -1, 0, false, 0},         {-3, -3, 0, false, 0},
        {65536, 65536, 0, false, 0}, {-65536, 65536, 0, false, 0}, {81, 60, 0, false, 0},
        {4801, 1, 0, false, 0},      {80, 60, 0, true, 4800},      {2, 2, 9998, true, 2},
        {2, 2, 10000, true, 0},      {2, 2, 2147483647, true, 0},  {2, 2, -1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows) + " at " +
                     std::to_string(c.offset));
        AnimFrame f;
        f.maskColumns = c.columns;
        f.maskRows = c.rows;
        f.maskOffset = c.offset;
        std::vector<AnimFrame> frames{f};
        ReadResult r = LoadMasks(frames, path);
        EXPECT_EQ(frames[0].mask != nullptr, c.getsMask);
        if (!c.getsMask) {
            EXPECT_EQ(r.status, ReadResult::kMalformed);
            // Without a mask there is nothing to index, so the counting below has to be skipped.
            continue;
        }
        int ones = 0;
        for (int i = 0; i < frames[0].MaskSize(); ++i) {
            ones += frames[0].mask[i];
        }
        EXPECT_EQ(ones, c.ones);
    }
}

TEST(BadInputTest, MapRecordsNamingSlotsOutsideTheTablesAreDroppedAndTheRestRead) {
    TempFolder dir;
    WaveManager m;
    // A record gives spawn frame, pattern, kind and speed, and pattern and kind must both lie in 0
    // to 19. The records with spawn frames 0 and 3 pass; each of the others has one of the two out
    // of range.
    ReadResult r = m.LoadMap(dir.Write(
        "s.map", "6\n0 0 0 1\n1 20 0 1\n2 0 -1 1\n3 19 19 1\n4 -2147483648 0 1\n5 3 20 1\n"));
    EXPECT_EQ(r.status, ReadResult::kMalformed);
    // Dropped records count as read too, so this is 6 while entryCount is 2.
    EXPECT_EQ(r.read, 6);
    ASSERT_EQ(m.entryCount, 2);
    ASSERT_EQ(m.entries.size(), 2u);
    EXPECT_EQ(m.entries[0].spawnFrame, 0);
    EXPECT_EQ(m.entries[1].spawnFrame, 3);
    EXPECT_EQ(m.entries[1].kind, 19);
}

}  // namespace
}  // namespace orbelune
