// Checks the generated asset pack's pictures against what the game reads from them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"
#include "gfx/Display.h"

namespace orbelune {
namespace {

namespace fs = std::filesystem;

// All red and green bits set and no blue: the value these tests count as transparent in the strips
// and sheets.
constexpr std::uint16_t kYellow565 = 0xFFE0;
constexpr std::uint16_t kBlack565 = 0;

// Without the build's macro the path is empty, which SetUp takes as a reason to skip.
fs::path Pack() {
#ifdef ORBELUNE_PACK_DIR
    return fs::path(ORBELUNE_PACK_DIR);
#else
    return {};
#endif
}

// Shared loading for the picture tests. A skip in SetUp keeps the test body from running, so the
// bodies can take the pack as present; one picture stands for the whole pack here.
class PackPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (Pack().empty() || !fs::exists(Pack() / "Image" / "주인공.bmp")) {
            GTEST_SKIP() << "no generated pack";
        }
    }
    static fs::path Image(const std::string& name) { return Pack() / "Image" / fs::path(name); }
    // The expectation records a failed load but does not stop the test, so null can come back and
    // has to be checked before use.
    static std::unique_ptr<Surface> Picture(const std::string& name) {
        auto s = LoadBitmapSurface(Image(name), false);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    static std::vector<AnimFrame> Frames(const std::string& name) {
        std::vector<AnimFrame> frames;
        int count = 0;
        EXPECT_EQ(LoadFrameArray(frames, count, Image(name)).status, ReadResult::kOk) << name;
        // Cuts the array to the count the loader reported. The clamp to 0 matters because a
        // negative count cast to size_t would ask for an enormous vector.
        frames.resize(static_cast<std::size_t>(std::max(count, 0)));
        return frames;
    }
};

TEST_F(PackPictures, LayerStripsHaveTheirSizesAndTransparency) {
    struct Case {
        const char* name;
        int width;
        int height;
        bool keyed;
    };
    const Case cases[] = {
        {"1/원경.bmp", 1280, 480, false},      {"1/중경top.bmp", 9909, 193, true},
        {"1/중경bottom.bmp", 9902, 145, true}, {"1/근경top.bmp", 3480, 161, true},
        {"1/근경bottom.bmp", 3480, 96, true},  {"2/원경.bmp", 1280, 480, false},
        {"2/중경top.bmp", 11500, 110, true},   {"2/중경bottom.bmp", 11509, 93, true},
        {"2/근경top.bmp", 12253, 156, true},   {"2/근경bottom.bmp", 12253, 177, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = Picture(c.name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Width(), c.width);
        EXPECT_EQ(s->Height(), c.height);
        int keyed = 0;
        for (int y = 0; y < s->Height(); ++y) {
            for (int x = 0; x < s->Width(); ++x) {
                keyed += s->Pixel(x, y) == kYellow565;
            }
        }
        const int total = s->Width() * s->Height();
        if (c.keyed) {
            // More than a tenth of the strip must be key pixels, but not all of it: for 9909 x 193
            // that means over 191243 of 1912437.
            EXPECT_GT(keyed, total / 10) << "a strip must let the layers behind it show";
            EXPECT_LT(keyed, total) << "a strip must show something";
        } else {
            EXPECT_EQ(keyed, 0) << "the far layer is opaque";
        }
        // Seamless wrap: the last column continues into the first about as much as any two
        // neighbouring columns differ.
        auto columnDiff = [&](int a, int b) {
            // Counts the rows where one column is transparent and the other is not. Differences
            // between two solid colours do not count, so this compares outlines, not shading.
            int diff = 0;
            for (int y = 0; y < s->Height(); ++y) {
                diff += (s->Pixel(a, y) == kYellow565) != (s->Pixel(b, y) == kYellow565);
            }
            return diff;
        };
        int worst = 0;
        // Samples every seventh pair of neighbours to find the roughest step inside the strip,
        // which then sets the limit for the seam.
        for (int x = 0; x + 1 < s->Width(); x += 7) {
            worst = std::max(worst, columnDiff(x, x + 1));
        }
        // The floor of 8 rows keeps a strip with very smooth outlines from failing over a small
        // step at the seam. An opaque strip gives 0 on both sides.
        EXPECT_LE(columnDiff(s->Width() - 1, 0), std::max(worst, 8));
    }
}

// The near strips are the terrain: each column leaves room to fly and some columns reach far
// in, so that the player has to steer; no solid pixel reads as free.
TEST_F(PackPictures, NearLayersLeaveACorridorAndForceMoves) {
    struct Stage {
        const char* top;
        const char* bottom;
        int topY;
    };
    for (const Stage& st : {Stage{"1/근경top.bmp", "1/근경bottom.bmp", 319},
                            Stage{"2/근경top.bmp", "2/근경bottom.bmp", 324}}) {
        SCOPED_TRACE(st.top);
        auto top = Picture(st.top);
        auto bottom = Picture(st.bottom);
        ASSERT_NE(top, nullptr);
        ASSERT_NE(bottom, nullptr);
        ASSERT_EQ(top->Width(), bottom->Width()) << "both scroll together";
        const int shipHeight = 24;
        int deepTop = 0;
        int tallBottom = 0;
        for (int x = 0; x < top->Width(); ++x) {
            // Game rows 0..479 (y upwards) of this column: solid or free.
            std::vector<bool> solid(480, false);
            // The top strip hangs from game row 479, so picture rows run downwards from there:
            // with 161 rows, picture row 160 lands on game row 319.
            for (int r = 0; r < top->Height(); ++r) {
                const std::uint16_t p = top->Pixel(x, r);
                ASSERT_NE(p, 0xFFFF) << "solid pixel that the work surface reads as free";
                if (p != kYellow565) {
                    solid[static_cast<std::size_t>(479 - r)] = true;
                    deepTop = std::max(deepTop, r + 1);
                }
            }
            // The bottom strip stands on game row 0, so its last picture row maps to 0 and, with
            // 96 rows, its first to 95.
            for (int r = 0; r < bottom->Height(); ++r) {
                const std::uint16_t p = bottom->Pixel(x, r);
                ASSERT_NE(p, 0xFFFF);
                if (p != kYellow565) {
                    solid[static_cast<std::size_t>(bottom->Height() - 1 - r)] = true;
                    tallBottom = std::max(tallBottom, bottom->Height() - r);
                }
            }
            int run = 0;
            int best = 0;
            // Finds the longest unbroken free run; a solid row sets the run back to 0. Rows from
            // 424 up are left out, so open space above them cannot make up for a blocked corridor.
            for (int y = 0; y < 400 + shipHeight; ++y) {
                run = solid[static_cast<std::size_t>(y)] ? 0 : run + 1;
                best = std::max(best, run);
            }
            ASSERT_GE(best, 3 * shipHeight) << "column " << x;
        }
        // The deepest point over all columns must pass three quarters of the strip: more than 120
        // rows for a height of 161. The corridor check alone would also accept an empty strip.
        EXPECT_GT(deepTop, top->Height() * 3 / 4) << "stalactites reach down";
        EXPECT_GT(tallBottom, bottom->Height() * 3 / 4) << "mounds stand up";
    }
}

TEST_F(PackPictures, FrameRecordsLieInsideTheirSheets) {
    struct Case {
        const char* rec;
        const char* bmp;
        int atLeast;
    };
    const Case cases[] = {
        {"주인공.rec", "주인공.bmp", 25},
        {"눈물이.rec", "적(고정).bmp", 5},
        {"졸랑이.rec", "적(고정).bmp", 11},
        {"찡찡이.rec", "적(고정).bmp", 10},
        {"1/적(충치왕).rec", "1/적(충치왕).bmp", 28},
        {"2/후두중간왕.rec", "2/후두중간왕.bmp", 20},
        {"2/후두왕.rec", "2/후두왕.bmp", 15},
        {"폭파.rec", "폭파.bmp", 1},
        {"볼.rec", "볼.bmp", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rec);
        auto sheet = Picture(c.bmp);
        ASSERT_NE(sheet, nullptr);
        const auto frames = Frames(c.rec);
        // The minimum keeps fixed frame numbers valid: 25 ship frames make index 24 usable, which
        // ShipFramesFitTheGame reads as the shot.
        EXPECT_GE(static_cast<int>(frames.size()), c.atLeast);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const Rect r = frames[k].source;
            // Right and bottom are exclusive, so they may equal the sheet's size. Empty rectangles
            // pass too, and their recorded width and height are not compared below.
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.left <= r.right && r.top <= r.bottom &&
                        r.right <= sheet->Width() && r.bottom <= sheet->Height())
                << "frame " << k;
            if (r.Width() > 0) {
                EXPECT_EQ(r.Width(), frames[k].width) << "frame " << k;
                EXPECT_EQ(r.Height(), frames[k].height) << "frame " << k;
            }
        }
    }
}

// Every mask cell is solid exactly when the picture covers at least half of it.
TEST_F(PackPictures, MasksAgreeWithTheirPictures) {
    struct Case {
        const char* rec;
        const char* col;
        const char* bmp;
    };
    for (const Case& c : {Case{"주인공.rec", "주인공.col", "주인공.bmp"},
                          Case{"눈물이.rec", "적(고정).col", "적(고정).bmp"},
                          Case{"졸랑이.rec", "적(고정).col", "적(고정).bmp"},
                          Case{"찡찡이.rec", "적(고정).col", "적(고정).bmp"}}) {
        SCOPED_TRACE(c.rec);
        auto sheet = Picture(c.bmp);
        ASSERT_NE(sheet, nullptr);
        auto frames = Frames(c.rec);
        // The masks are attached to frames already read, so the records have to be loaded first.
        // Three of the cases share one mask file and one sheet.
        ASSERT_EQ(LoadMasks(frames, Image(c.col)).status, ReadResult::kOk);
        for (std::size_t k = 0; k < frames.size(); ++k) {
            const AnimFrame& f = frames[k];
            ASSERT_NE(f.mask, nullptr);
            int solidCells = 0;
            for (int col = 0; col < f.maskColumns; ++col) {
                for (int row = 0; row < f.maskRows; ++row) {
                    // Cells are 8 x 8 and lined up with the frame's bottom edge, so the top row
                    // may stick out above the picture. With height 20 and 3 rows, the cells start
                    // at -4, 4 and 12.
                    const int top = f.height - 8 * (f.maskRows - row);
                    int covered = 0;
                    for (int y = top; y < top + 8; ++y) {
                        for (int x = 8 * col; x < 8 * col + 8; ++x) {
                            // The bounds are tested before the pixel is read, so the parts of a
                            // cell outside the frame count as uncovered and no neighbouring frame
                            // on the sheet is sampled.
                            if (x < f.source.Width() && y >= 0 && y < f.source.Height() &&
                                sheet->Pixel(f.source.left + x, f.source.top + y) != kYellow565) {
                                ++covered;
                            }
                        }
                    }
                    // A cell has 64 pixels, so 32 is exactly half and already counts as solid.
                    const int expected = covered >= 32 ? 1 : 0;
                    // The mask is stored column by column: with 3 rows, column 2, row 1 is entry
                    // 7.
                    EXPECT_EQ(f.mask[col * f.maskRows + row], expected)
                        << "frame " << k << " cell " << col << "," << row;
                    solidCells += expected;
                }
            }
            if (f.source.Width() > 0 && std::string(c.rec) != "주인공.rec") {
                EXPECT_GT(solidCells, 0) << "frame " << k;
            }
        }
    }
}

TEST_F(PackPictures, ShipFramesFitTheGame) {
    const auto frames = Frames("주인공.rec");
    // Guards the fixed indexes below, the highest of which is 24.
    ASSERT_GE(frames.size(), 25u);
    const AnimFrame& neutral = frames[8];
    for (std::size_t k = 0; k < frames.size(); ++k) {
        // Every frame must have the same mask grid as frame 8, whatever its own picture size.
        EXPECT_EQ(frames[k].maskColumns, neutral.maskColumns) << "frame " << k;
        EXPECT_EQ(frames[k].maskRows, neutral.maskRows) << "frame " << k;
    }
    for (int k : {0, 1, 2, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) {
        EXPECT_LE(frames[k].width, 34) << "frame " << k;
        EXPECT_LE(frames[k].height, 66) << "frame " << k;
        EXPECT_GT(frames[k].source.Width(), 0) << "frame " << k;
    }
    // The shot leaves from the nose, inside the ship's height.
    const Rect shot = frames[24].source;
    EXPECT_GT(shot.Width(), 0);
    // The shot's starting height is an eighth of frame 16's height, rounded down: 40 would give 5.
    // From there the whole shot must fit within frame 8's height.
    const int muzzle = frames[16].height >> 3;
    EXPECT_GE(muzzle, 0);
    EXPECT_LE(muzzle + shot.Height(), neutral.height);
}

TEST_F(PackPictures, HudGlyphsAndCaptions) {
    auto score = Picture("Score.bmp");
    ASSERT_NE(score, nullptr);
    std::vector<Rect> rects;
    int count = 0;
    ASSERT_EQ(LoadGlyphRects(rects, count, Image("Score.rec")).status, ReadResult::kOk);
    ASSERT_EQ(count, 24);
    for (const Rect& r : rects) {
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= score->Width() &&
                    r.bottom <= score->Height() && r.Width() > 0 && r.Height() > 0);
    }
    EXPECT_EQ(rects[18].Width(), 200);
    EXPECT_EQ(rects[19].Width(), 212);
    EXPECT_EQ(rects[19].Height() - rects[18].Height(), 12) << "a 6-pixel rim round the bar";
    for (int d = 0; d < 10; ++d) {
        // A digit drawn at y 450 has 30 rows left before the 480-row screen ends.
        EXPECT_LE(rects[d].Height(), 30) << "digits are drawn at y 450";
    }

    // The caption rectangles the demo cuts hold ink, and the frame around them does not bleed.
    auto demo = Picture("Demo.bmp");
    ASSERT_NE(demo, nullptr);
    for (const Rect r : {Rect{24, 20, 367, 66}, Rect{27, 91, 482, 133}}) {
        // The sheet must contain the rectangle before its pixels are read. The first caption
        // covers 343 x 46 = 15778 pixels, so 500 that are not black is a low bar that still rules
        // out an empty area.
        ASSERT_LE(r.right, demo->Width());
        ASSERT_LE(r.bottom, demo->Height());
        int ink = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                ink += demo->Pixel(x, y) != kBlack565;
            }
        }
        EXPECT_GT(ink, 500);
    }
    auto bomb = Picture("bomb.bmp");
    ASSERT_NE(bomb, nullptr);
    EXPECT_GE(bomb->Width(), 41);
    EXPECT_GE(bomb->Height(), 33);
}

TEST_F(PackPictures, FullScreenPictures) {
    for (const char* name : {"Start1.bmp", "Start2.bmp", "Start3.bmp", "1/충치왕로딩.bmp",
                             "2/후두왕로딩.bmp", "StageClr.bmp"}) {
        auto s = Picture(name);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Width(), 640) << name;
        EXPECT_EQ(s->Height(), 480) << name;
    }
    auto credits = Picture("CREDIT.bmp");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->Width(), 640);
    // Three screens of 480 rows, one above the other.
    EXPECT_EQ(credits->Height(), 1440);
    // The three menu pictures differ only by the highlighted entry.
    auto a = Picture("Start1.bmp");
    auto b = Picture("Start2.bmp");
    int differ = 0;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            differ += a->Pixel(x, y) != b->Pixel(x, y);
        }
    }
    // A single differing pixel is enough here.
    EXPECT_GT(differ, 0);
}

}  // namespace
}  // namespace orbelune
