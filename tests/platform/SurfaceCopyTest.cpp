// Surface copies: whole, independent, and a same-size copy keeps the target's block.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/image/Surface.h"

namespace orbelune {
namespace {

// A small picture and one large enough to be mapped on its own.
TEST(SurfaceCopy, CopiesEveryPixelAndTheKeyAndStaysIndependent) {
    for (const auto& [w, h] : {std::pair{5, 3}, std::pair{300, 200}}) {
        Surface a(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                a.SetPixel(x, y, static_cast<std::uint16_t>(x * 31 + y));
            }
        }
        a.colourKey = 0x1234;
        Surface b(a);
        ASSERT_EQ(b.Width(), w);
        ASSERT_EQ(b.Height(), h);
        EXPECT_EQ(b.colourKey, a.colourKey);
        EXPECT_EQ(0, std::memcmp(a.Pixels(), b.Pixels(), static_cast<std::size_t>(w) * h * 2));
        b.SetPixel(w - 1, h - 1, 0xFFFF);
        EXPECT_NE(a.Pixel(w - 1, h - 1), 0xFFFF);

        Surface same(w, h);
        const std::uint16_t* block = same.Pixels();
        same = a;
        EXPECT_EQ(same.Pixels(), block) << "a same-size copy reuses the block";
        EXPECT_EQ(same.Pixel(w - 1, h - 1), a.Pixel(w - 1, h - 1));

        Surface other(1, 1);
        other = a;
        ASSERT_EQ(other.Width(), w);
        EXPECT_EQ(other.Pixel(w - 1, h - 1), a.Pixel(w - 1, h - 1));
    }
}

}  // namespace
}  // namespace orbelune
