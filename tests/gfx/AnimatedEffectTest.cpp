#include "gfx/AnimatedEffect.h"

#include <gtest/gtest.h>

#include <memory>

#include "data/DataFixture.h"

namespace orbelune {
namespace {

using testing::TempFolder;

constexpr SurfaceSlot kSlot = 10;

// Three 10 x 10 frames side by side, frame k filled with the pixel value k + 1.
class AnimatedEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(display.Init(640, 480, 16));
        auto pictures = std::make_unique<Surface>(30, 10);
        for (int x = 0; x < 30; ++x) {
            for (int y = 0; y < 10; ++y) {
                pictures->SetPixel(x, y, static_cast<std::uint16_t>(x / 10 + 1));
            }
        }
        display.PutSlot(kSlot, std::move(pictures), 0);
        effect.display = &display;
        effect.slot = kSlot;
    }

    // The pixel value drawn at the frame's lower-left corner for an effect stepped at (x, y).
    std::uint16_t Drawn(int x, int y) {
        return display.backBuffer->Pixel(x - 5, kScreenHeight - y - 10);
    }

    bool StepAt(int x, int y) {
        display.backBuffer->Fill(0xF000);
        return effect.Step(x, y);
    }

    // Steps 1..40 at positions that move every step; checks 10 x n + 9 and which frame shows.
    void PlayThrough(int startX) {
        for (int step = 1; step <= 40; ++step) {
            SCOPED_TRACE(step);
            int x = startX + step, y = 100 + step;
            bool live = StepAt(x, y);
            if (step < 40) {
                EXPECT_TRUE(live);
                int expected = step < 10 ? 0xF000 : step / 10;  // nothing shown before step 10
                EXPECT_EQ(Drawn(x, y), expected);
            } else {
                EXPECT_FALSE(live);
                EXPECT_EQ(Drawn(x, y), 0xF000);
            }
        }
        EXPECT_FALSE(StepAt(100, 100));
    }

    TempFolder dir;
    Display display;
    AnimatedEffect effect;
};

TEST_F(AnimatedEffectTest, ThreeFramesLiveForThirtyNineStepsAndRestartReplays) {
    ReadResult r = effect.Load(dir.Write(
        "fx.rec", "3\n0 0 10 10 10 10 0 0 0\n10 0 20 10 10 10 0 0 0\n20 0 30 10 10 10 0 0 0\n"));
    EXPECT_EQ(r.status, ReadResult::kOk);
    EXPECT_EQ(effect.frames.Position(), 0u);  // rewound after reading
    PlayThrough(100);
    for (int i = 0; i < 25; ++i) {
        EXPECT_FALSE(StepAt(50, 50));  // ended stays ended
    }
    effect.Restart();
    EXPECT_EQ(effect.current.width, 0);
    PlayThrough(300);
    effect.Release();
    EXPECT_TRUE(effect.frames.Empty());
}

TEST_F(AnimatedEffectTest, MissingFileEndsOnTheTenthStepWithoutDrawing) {
    EXPECT_EQ(effect.Load(dir.Missing()).status, ReadResult::kMissing);
    for (int step = 1; step <= 9; ++step) {
        EXPECT_TRUE(StepAt(100, 100));
    }
    EXPECT_FALSE(StepAt(100, 100));
    EXPECT_EQ(effect.live, 0);
}

}  // namespace
}  // namespace orbelune
