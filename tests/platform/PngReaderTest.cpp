/*
 * Writes a 3 by 2 surface to a temporary folder with WritePng, then reads it back with ReadPng and
 * checks its size and pixels. The same file then serves the refusals: read under a smaller side
 * limit, cut in half, or replaced by plain text or by a path never written. Each refusal must
 * leave the caller's picture empty.
 */
#include "platform/image/PngReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/image/Png.h"
#include "platform/image/Surface.h"

namespace orbelune {
namespace {

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

TEST(PngReaderTest, ReadsAPictureAsArgbAndRefusesWhatItCannotUseLeavingItEmpty) {
    test::TempDir dir("orbelune-pngread");
    Surface s(3, 2);
    s.Fill(0);
    s.SetPixel(0, 0, 0xF800);
    s.SetPixel(2, 1, 0x001F);
    const auto good = dir / "good.png";
    ASSERT_TRUE(WritePng(s, good));

    ArgbPicture picture;
    ASSERT_TRUE(ReadPng(good, 3, picture));
    EXPECT_EQ(picture.width, 3);
    EXPECT_EQ(picture.height, 2);
    ASSERT_EQ(picture.pixels.size(), 6u);
    // Pixels lie row by row with full alpha, so (2, 1) is at 1 * 3 + 2 = 5; the 5-bit red 31 of
    // 0xF800 widens to 0xFF.
    EXPECT_EQ(picture.pixels[0], 0xFFFF0000u);
    EXPECT_EQ(picture.pixels[1], 0xFF000000u);
    EXPECT_EQ(picture.pixels[5], 0xFF0000FFu);

    const std::string whole = Bytes(good);
    Write(dir / "truncated.png", whole.substr(0, whole.size() / 2));
    Write(dir / "text.png", "not a picture at all\n");
    struct Case {
        const char* name;
        std::filesystem::path file;
        int maxSide;
    };
    const Case cases[] = {
        {"wider than the largest side", good, 2},
        {"cut off in its pixel data", dir / "truncated.png", 8},
        {"not a PNG", dir / "text.png", 8},
        {"missing", dir / "missing.png", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as one white pixel, so the checks below can tell a picture that was emptied from
        // one left untouched.
        ArgbPicture out{1, 1, {0xFFFFFFFFu}};
        EXPECT_FALSE(ReadPng(c.file, c.maxSide, out));
        EXPECT_EQ(out.width, 0);
        EXPECT_EQ(out.height, 0);
        EXPECT_TRUE(out.pixels.empty());
    }
}

}  // namespace
}  // namespace orbelune
