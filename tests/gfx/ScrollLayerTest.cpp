/*
 * Checks how a scrolling layer moves, wraps and reaches the screen. The parameterised cases draw a
 * layer that is given no display and compare its position and last source rectangle. The drawing
 * tests attach a Display and read pixels back from strips whose values tell which column they came
 * from. Drawing is also what moves the layer, and the step comes before the cut: one draw from
 * offset 0 at speed 2 shows the strip from column 2.
 */
#include "gfx/ScrollLayer.h"

#include <gtest/gtest.h>

#include <memory>

#include "gfx/Display.h"

namespace orbelune {
namespace {

// One run: set-up and starting position, the number of draws, then the expected state. While the
// layer wraps, lastPiece is the second piece, the one cut from column 0.
struct LayerCase {
    const char* name;
    int width;
    int speed;
    int startOffset;
    int startWrap;
    int frames;
    int offset;
    int wrap;
    Rect lastPiece;
};

class ScrollLayerPositions : public ::testing::TestWithParam<LayerCase> {};

TEST_P(ScrollLayerPositions, OffsetWrapAndLastPiece) {
    const LayerCase& c = GetParam();
    ScrollLayer layer;
    layer.Set(c.width, 0, 480, c.speed);
    layer.offset = c.startOffset;
    layer.wrap = c.startWrap;
    for (int i = 0; i < c.frames; ++i) {
        layer.Draw(0);
    }
    EXPECT_EQ(layer.offset, c.offset);
    EXPECT_EQ(layer.wrap, c.wrap);
    EXPECT_EQ(layer.source, c.lastPiece);
}

// The offset stops at width minus the 640-pixel screen: 2318 draws at speed 4 would give 9272, but
// 9909 - 640 holds it at 9269 and wrap takes the step of 4. When wrap would reach 638, offset and
// wrap both become -2, which is why the next cycle's first wrapping draw has wrap 0.
INSTANTIATE_TEST_SUITE_P(
    Wrap, ScrollLayerPositions,
    ::testing::Values(
        LayerCase{"FarFirstFrame", 1280, 2, 0, 0, 1, 2, 0, {2, 0, 642, 480}},
        LayerCase{"FarLastPlain", 1280, 2, 0, 0, 319, 638, 0, {638, 0, 1278, 480}},
        LayerCase{"FarFirstWrap", 1280, 2, 0, 0, 320, 640, 2, {0, 0, 2, 480}},
        LayerCase{"FarWrap637", 1280, 2, 0, 0, 637, 640, 636, {0, 0, 636, 480}},
        LayerCase{"FarLastWrapResets", 1280, 2, 0, 0, 638, -2, -2, {0, 0, 638, 480}},
        LayerCase{"FarBackToColumnZero", 1280, 2, 0, 0, 639, 0, -2, {0, 0, 640, 480}},
        // Later cycles start wrapping at 0: an empty second piece.
        LayerCase{"FarSecondCycleWrapZero", 1280, 2, 0, 0, 959, 640, 0, {0, 0, 0, 480}},
        LayerCase{"MiddleLastPlain", 9909, 4, 0, 0, 2317, 9268, 0, {9268, 0, 9908, 480}},
        LayerCase{"MiddleFirstWrap", 9909, 4, 0, 0, 2318, 9269, 4, {0, 0, 4, 480}},
        // A stage change to a narrower strip wraps at once.
        LayerCase{"NarrowerStripWrapsAtOnce", 3480, 8, 9000, 0, 1, 2840, 8, {0, 0, 8, 480}}),
    [](const auto& test) { return std::string(test.param.name); });

// Column c of a strip holds the pixel value c + 1: never 0 and never the colour key.
std::unique_ptr<Surface> ColumnStrip(int width, int height) {
    auto s = std::make_unique<Surface>(width, height);
    for (int r = 0; r < height; ++r) {
        for (int c = 0; c < width; ++c) {
            s->SetPixel(c, r, static_cast<std::uint16_t>(c + 1));
        }
    }
    return s;
}

TEST(ScrollLayerDraw, WrappingPiecesFillTheScreen) {
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    display.picture = ColumnStrip(1280, 480);
    ScrollLayer layer;
    layer.Set(1280, 0, 480, 2);
    layer.usePicture = 1;
    layer.display = &display;
    for (int i = 0; i < 320; ++i) {
        layer.Draw(0);  // wrap 2: columns 642..1279, then 0..1
    }
    const Surface& back = *display.backBuffer;
    // At offset 640 and wrap 2 the first piece starts at strip column 642, value 643. It is 638
    // pixels wide, so screen column 638 starts again at strip column 0.
    EXPECT_EQ(back.Pixel(0, 100), 643);
    EXPECT_EQ(back.Pixel(637, 100), 1280);
    EXPECT_EQ(back.Pixel(638, 100), 1);
    EXPECT_EQ(back.Pixel(639, 100), 2);
}

TEST(ScrollLayerDraw, OnlyNearLayersReachTheWorkSurface) {
    Display display;
    ASSERT_TRUE(display.Init(640, 480, 16));
    display.PutSlot(1, ColumnStrip(1000, 100), 0xFFFF);
    display.PutSlot(3, ColumnStrip(1000, 100), 0xFFFF);
    display.picture = ColumnStrip(1280, 480);

    ScrollLayer far;
    far.Set(1280, 0, 480, 2);
    far.usePicture = 1;
    far.display = &display;
    ScrollLayer middle;
    middle.Set(1000, 380, 100, 4);
    middle.slot = 1;
    middle.display = &display;
    ScrollLayer nearTop;
    nearTop.Set(1000, 200, 100, 8);
    nearTop.slot = 3;
    nearTop.display = &display;

    display.ClearWork();
    far.Draw(0);
    middle.Draw(0);
    const Surface& work = *display.workSurface;
    for (int r = 0; r < 480; r += 7) {
        for (int c = 0; c < 640; c += 5) {
            ASSERT_EQ(work.Pixel(c, r), kWorkFree) << c << "," << r;
        }
    }
    // The middle layer on screen: game y 380 with height 100 is screen rows 0..99.
    EXPECT_EQ(display.backBuffer->Pixel(10, 50), 4 + 10 + 1);

    // Argument 1 makes the draw land on the work surface as well as the back buffer; the two draws
    // with 0 left it free.
    nearTop.Draw(1);
    // Game y 200, height 100: screen rows 180..279, offset 8.
    for (int r : {180, 230, 279}) {
        for (int c : {0, 300, 639}) {
            EXPECT_EQ(display.backBuffer->Pixel(c, r), 8 + c + 1);
            EXPECT_EQ(work.Pixel(c, r), 8 + c + 1);
        }
    }
    EXPECT_EQ(work.Pixel(10, 179), kWorkFree);
    EXPECT_EQ(work.Pixel(10, 280), kWorkFree);
}

// Set replaces the geometry and speed but not the position, so the offset may lie past a shorter
// strip's end until the next draw pulls it back.
TEST(ScrollLayerSet, KeepsTheScrollPosition) {
    ScrollLayer layer;
    layer.offset = 123;
    layer.wrap = 45;
    layer.Set(3480, 319, 161, 8);
    EXPECT_EQ(layer.width, 3480);
    EXPECT_EQ(layer.y, 319);
    EXPECT_EQ(layer.height, 161);
    EXPECT_EQ(layer.speed, 8);
    EXPECT_EQ(layer.offset, 123);
    EXPECT_EQ(layer.wrap, 45);
}

}  // namespace
}  // namespace orbelune
