#include <gtest/gtest.h>

#include <vector>

#include "data/FrameList.h"
#include "data/StepList.h"

namespace orbelune {
namespace {

AnimFrame Frame(int width) {
    AnimFrame f;
    f.width = width;
    f.source = {width, 0, width + 1, 1};
    return f;
}

std::vector<int> Widths(FrameList list) {
    std::vector<int> out;
    AnimFrame f;
    while (list.Next(f)) {
        out.push_back(f.width);
    }
    return out;
}

TEST(FrameListTest, NextOnEmptyOrEndedListLeavesTheFrame) {
    FrameList list;
    AnimFrame out = Frame(77);
    EXPECT_FALSE(list.Next(out));
    EXPECT_EQ(out.width, 77);
    list.Rewind();
    EXPECT_EQ(list.Position(), FrameList::kEnd);

    list.Append(Frame(1));
    list.Rewind();
    EXPECT_TRUE(list.Next(out));
    EXPECT_FALSE(list.Next(out));
    EXPECT_EQ(out.width, 1);
    list.Rewind();
    out = Frame(5);
    EXPECT_TRUE(list.Next(out));
    EXPECT_EQ(out.width, 1);
}

TEST(FrameListTest, AppendKeepsTheCursorOnTheTailAndCopiesHaveTheirOwnCursor) {
    FrameList list;
    for (int w : {1, 2, 3}) {
        list.Append(Frame(w));
        ASSERT_EQ(list.Position(), list.Items().size() - 1);
        EXPECT_EQ(list.Items().back().width, w);
    }
    // Not rewound: a copy starts on the last frame, like every item's copy of the ball list.
    FrameList unrewound = list;
    AnimFrame f;
    EXPECT_TRUE(unrewound.Next(f));
    EXPECT_EQ(f.width, 3);
    EXPECT_FALSE(unrewound.Next(f));

    list.Rewind();
    FrameList copy = list;
    EXPECT_TRUE(copy.Next(f));
    EXPECT_TRUE(copy.Next(f));
    EXPECT_EQ(f.width, 2);
    EXPECT_EQ(list.Position(), 0u);  // the owner did not move
    list.Rewind();
    EXPECT_TRUE(copy.Next(f));
    EXPECT_EQ(f.width, 3);  // the owner's rewind did not move the copy
    EXPECT_TRUE(copy.SharesItemsWith(list));
    EXPECT_EQ(Widths(list), (std::vector<int>{1, 2, 3}));

    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_EQ(list.Position(), FrameList::kEnd);
    list.Clear();  // an empty list: nothing to do
    list.Append(Frame(9));
    list.Rewind();
    EXPECT_EQ(Widths(list), (std::vector<int>{9}));
}

TEST(FrameListTest, ACopyKeepsTheFramesItSharesWhenTheOwnerLetsGo) {
    FrameList owner;
    owner.Append(Frame(1));
    owner.Append(Frame(2));
    owner.Rewind();
    FrameList copy = owner;
    owner.Clear();
    owner.Append(Frame(7));  // a new list of its own; the copy is not part of it
    EXPECT_FALSE(copy.SharesItemsWith(owner));
    EXPECT_EQ(Widths(copy), (std::vector<int>{1, 2}));

    // Frames appended through one sharer reach every other, even one already at the end.
    FrameList walked = copy;
    AnimFrame f;
    while (walked.Next(f)) {
    }
    copy.Append(Frame(3));
    EXPECT_FALSE(walked.Next(f)) << "a cursor past the end stays there";
    walked.Rewind();
    EXPECT_EQ(Widths(walked), (std::vector<int>{1, 2, 3}));
}

TEST(FrameListTest, AppendAfterWalkingOffTheEndKeepsTheNodes) {
    FrameList list;
    list.Append(Frame(1));
    list.Rewind();
    AnimFrame f;
    list.Next(f);  // the cursor is past the end, the frames are still there
    list.Append(Frame(2));
    list.Rewind();
    EXPECT_EQ(Widths(list), (std::vector<int>{1, 2}));
}

TEST(StepListTest, PeekNextAndPeekOverTwoPairs) {
    StepList list;
    int x = -1, y = -1, x1 = -1, y1 = -1;
    EXPECT_FALSE(list.Peek(x, y));
    EXPECT_FALSE(list.NextAndPeek(x, y, x1, y1));
    EXPECT_EQ(x, -1);

    list.Append(10, 20);
    list.Append(30, 40);
    list.Rewind();
    EXPECT_TRUE(list.Peek(x, y));
    EXPECT_TRUE(list.Peek(x1, y1));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(x1, 10);
    EXPECT_EQ(y1, 20);

    StepList copy = list;
    EXPECT_TRUE(copy.NextAndPeek(x, y, x1, y1));
    EXPECT_EQ((std::vector<int>{x, y, x1, y1}), (std::vector<int>{10, 20, 30, 40}));
    x1 = y1 = -7;
    EXPECT_FALSE(copy.NextAndPeek(x, y, x1, y1));
    EXPECT_EQ(x, 30);  // the last pair is still delivered
    EXPECT_EQ(y, 40);
    EXPECT_EQ(x1, -7);
    EXPECT_FALSE(copy.NextAndPeek(x, y, x1, y1));
    EXPECT_EQ(list.Position(), 0u);
}

}  // namespace
}  // namespace orbelune
