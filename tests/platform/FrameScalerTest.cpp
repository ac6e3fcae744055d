// The window scaler against a plain nearest-neighbour reference, for the whole-number widths
// that have their own wide code and for the table of any other width.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "platform/image/Surface.h"
#include "platform/video/internal/FrameScaler.h"

namespace orbelune {
namespace {

TEST(Rgb565ToXrgb8888, FillsTheLowBitsFromTheHighOnes) {
    EXPECT_EQ(Rgb565ToXrgb8888(0x0000), 0x000000u);
    EXPECT_EQ(Rgb565ToXrgb8888(0xFFFF), 0xFFFFFFu);
    EXPECT_EQ(Rgb565ToXrgb8888(0xF800), 0xFF0000u);
    EXPECT_EQ(Rgb565ToXrgb8888(0x07E0), 0x00FF00u);
    EXPECT_EQ(Rgb565ToXrgb8888(0x001F), 0x0000FFu);
    EXPECT_EQ(Rgb565ToXrgb8888(0x8410), 0x848284u);  // 16, 32, 16 of 31, 63, 31
}

TEST(FrameScaler, MatchesNearestNeighbourAndTouchesNothingOutsideThePicture) {
    struct Case {
        int frameW, frameH;
        Placement placed;
        int surfaceW, surfaceH;
    };
    const Case cases[] = {
        {21, 7, {3, 2, 21, 7}, 30, 12},   // x1, a width that is no multiple of eight
        {21, 7, {1, 1, 42, 14}, 45, 16},  // x2
        {16, 5, {0, 4, 48, 15}, 50, 20},  // x3
        {21, 7, {2, 0, 30, 11}, 33, 11},  // neither: the column table
        {640, 480, {240, 0, 1440, 1080}, 1920, 1080},
    };
    for (const Case& c : cases) {
        Surface frame(c.frameW, c.frameH);
        std::mt19937 random(5);
        for (int y = 0; y < c.frameH; ++y) {
            for (int x = 0; x < c.frameW; ++x) {
                frame.SetPixel(x, y, static_cast<std::uint16_t>(random()));
            }
        }
        constexpr std::uint32_t kUntouched = 0xDEADBEEF;
        const int pitch = c.surfaceW * 4 + 12;  // a pitch wider than the row, as SDL may give
        std::vector<std::uint8_t> surface(static_cast<std::size_t>(pitch) * c.surfaceH);
        auto at = [&](int x, int y) {
            return reinterpret_cast<std::uint32_t*>(surface.data() +
                                                    static_cast<std::size_t>(y) * pitch) +
                   x;
        };
        for (int y = 0; y < c.surfaceH; ++y) {
            std::fill(at(0, y), at(c.surfaceW, y), kUntouched);
        }
        FrameScaler scaler;
        scaler.Scale(frame, surface.data(), pitch, c.placed);

        int wrong = 0;
        for (int y = 0; y < c.surfaceH; ++y) {
            for (int x = 0; x < c.surfaceW; ++x) {
                const int px = x - c.placed.x;
                const int py = y - c.placed.y;
                const bool inside = px >= 0 && py >= 0 && px < c.placed.w && py < c.placed.h;
                const std::uint32_t expected =
                    inside ? Rgb565ToXrgb8888(frame.Pixel(px * c.frameW / c.placed.w,
                                                          py * c.frameH / c.placed.h))
                           : kUntouched;
                wrong += *at(x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << c.frameW << " x " << c.frameH << " into " << c.placed.w << " x "
                            << c.placed.h;
    }
}

}  // namespace
}  // namespace orbelune
