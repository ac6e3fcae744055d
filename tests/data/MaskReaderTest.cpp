/*
 * Exercises LoadMasks, which cuts one shared file into a byte buffer for each frame, using that
 * frame's own size and offset. The tests write a small file into a temporary folder, describe
 * frames with MaskFrame, load, and compare the bytes and the ReadResult. Frames succeed, run short
 * or are refused one by one, and a single result sums up the list.
 */
#include "data/MaskReader.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataFixture.h"

namespace orbelune {
namespace {

using testing::TempFolder;

AnimFrame MaskFrame(int columns, int rows, int offset) {
    AnimFrame f;
    f.maskColumns = columns;
    f.maskRows = rows;
    f.maskOffset = offset;
    return f;
}

// Widens the bytes to int so they compare with plain number lists. Call it before ReleaseMasks,
// which leaves the mask null.
std::vector<int> Bytes(const AnimFrame& f) {
    return std::vector<int>(f.mask.get(), f.mask.get() + f.MaskSize());
}

TEST(MaskReaderTest, MasksAreColumnMajorTopDownWithSeparateBuffers) {
    TempFolder dir;
    // Built from a list of chars because a C string would stop at the first zero. The leading 0x7f
    // sits at offset 0, so it would show up in a mask if the offset of 1 were ignored.
    std::string bytes{'\x7f', 0, 1, 1, 0, 0, 1};
    auto path = dir.Write("m.col", bytes);
    std::vector<AnimFrame> frames{MaskFrame(2, 3, 1), MaskFrame(2, 3, 1), MaskFrame(0, 5, 3)};
    ReadResult r = LoadMasks(frames, path);
    EXPECT_EQ(r.status, ReadResult::kOk);
    EXPECT_EQ(r.read, 3);
    // Column 0 top to bottom: 0 1 1; column 1: 0 0 1.
    EXPECT_EQ(Bytes(frames[0]), (std::vector<int>{0, 1, 1, 0, 0, 1}));
    EXPECT_EQ(Bytes(frames[1]), Bytes(frames[0]));
    EXPECT_NE(frames[0].mask, frames[1].mask);
    EXPECT_EQ(frames[2].MaskSize(), 0);  // an empty mask never collides
    AnimFrame copy = frames[0];
    EXPECT_EQ(copy.mask, frames[0].mask);  // copies share the owner's bytes
    ReleaseMasks(frames);
    EXPECT_EQ(frames[0].mask, nullptr);
}

TEST(MaskReaderTest, BytesPastTheEndReadAsZeroAndAMissingFileLeavesMasksNull) {
    TempFolder dir;
    auto path = dir.Write("m.col", std::string{1, 1, 1});
    // With three bytes in the file, frame 0 finds two at offsets 1 and 2 and gets zeros for its
    // other two cells. Offsets far past the end or below zero give only zeros.
    std::vector<AnimFrame> frames{MaskFrame(2, 2, 1), MaskFrame(1, 2, 1000), MaskFrame(1, 1, -5)};
    ReadResult r = LoadMasks(frames, path);
    EXPECT_EQ(r.status, ReadResult::kShort);
    EXPECT_EQ(Bytes(frames[0]), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Bytes(frames[1]), (std::vector<int>{0, 0}));
    EXPECT_EQ(Bytes(frames[2]), (std::vector<int>{0}));

    std::vector<AnimFrame> none{MaskFrame(2, 2, 0)};
    EXPECT_EQ(LoadMasks(none, dir.Missing()).status, ReadResult::kMissing);
    EXPECT_EQ(none[0].mask, nullptr);
}

TEST(MaskReaderTest, TheReasonNamesTheLastRefusedFrameElseTheFirstShortOne) {
    TempFolder dir;
    auto path = dir.Write("m.col", std::string{1, 1, 1, 1});
    const AnimFrame refused = MaskFrame(-1, 2, 0);
    const AnimFrame whole = MaskFrame(2, 2, 0);
    const AnimFrame cut = MaskFrame(2, 2, 2);
    struct Case {
        std::vector<AnimFrame> frames;
        ReadResult::Status status;
        int read;
        std::string why;
    };
    // The file has four bytes, so a 2 x 2 mask at offset 0 fits and one at offset 2 lacks two. A
    // refusal outranks a short read: in the last case frame 1 is short, but the status and reason
    // come from frame 3.
    const Case cases[] = {
        {{whole, whole}, ReadResult::kOk, 2, ""},
        {{cut, whole, cut}, ReadResult::kShort, 1, "frame 0: mask runs past the end of the file"},
        {{cut, refused}, ReadResult::kMalformed, 0, "frame 1: mask of -1 x 2 cells refused"},
        {{refused, cut, whole, refused},
         ReadResult::kMalformed,
         1,
         "frame 3: mask of -1 x 2 cells refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<AnimFrame> frames = c.frames;
        ReadResult r = LoadMasks(frames, path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.count, static_cast<int>(c.frames.size()));
        EXPECT_EQ(r.read, c.read);
        EXPECT_EQ(r.why, c.why);
    }
}

}  // namespace
}  // namespace orbelune
