// The pack's pictures as a player reads them in play: hostile shots apart from the ship's own,
// the pick-up in a colour no germ wears, germs that stand out from the scenery behind them, and a
// HUD and title menu with room round what they write. Contrast is the ratio of relative luminances,
// (L1 + 0.05) / (L2 + 0.05), with 4.5:1 the least for small things to read at a glance.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "data/FrameRecordReader.h"
#include "game/Game.h"
#include "gfx/Display.h"

namespace orbelune {
namespace {

namespace fs = std::filesystem;

constexpr std::uint16_t kYellow565 = 0xFFE0;
constexpr std::uint16_t kBlack565 = 0;
constexpr double kPi = 3.14159265358979323846;

fs::path Pack() {
    return ORBELUNE_PACK_DIR;
}

struct Rgb {
    double r, g, b;  // 0..1, as the display shows the RGB565 pixel
};

Rgb Colour(std::uint16_t p) {
    return {((p >> 11) & 31) / 31.0, ((p >> 5) & 63) / 63.0, (p & 31) / 31.0};
}

double Linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint16_t p) {
    const Rgb c = Colour(p);
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(double a, double b) {
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The pixels of one picture: a frame of a sheet, or a whole bitmap, without its colour key.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint16_t> at;  // key pixels included, row by row
    std::uint16_t key = kYellow565;
    std::vector<std::uint16_t> Opaque() const {
        std::vector<std::uint16_t> out;
        for (std::uint16_t p : at) {
            if (p != key) {
                out.push_back(p);
            }
        }
        return out;
    }
};

Pixels Cut(const Surface& sheet, Rect r, std::uint16_t key) {
    Pixels p;
    p.width = r.Width();
    p.height = r.Height();
    p.key = key;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            p.at.push_back(sheet.Pixel(x, y));
        }
    }
    return p;
}

double MeanLuminance(const std::vector<std::uint16_t>& pixels) {
    double sum = 0.0;
    for (std::uint16_t p : pixels) {
        sum += Luminance(p);
    }
    return pixels.empty() ? 0.0 : sum / static_cast<double>(pixels.size());
}

double MedianLuminance(std::vector<std::uint16_t> pixels) {
    std::vector<double> l;
    for (std::uint16_t p : pixels) {
        l.push_back(Luminance(p));
    }
    std::nth_element(l.begin(), l.begin() + static_cast<long>(l.size() / 2), l.end());
    return l.empty() ? 0.0 : l[l.size() / 2];
}

// The mean hue (degrees) of the clearly coloured pixels, averaged round the colour circle.
double Hue(const std::vector<std::uint16_t>& pixels) {
    double x = 0.0;
    double y = 0.0;
    for (std::uint16_t p : pixels) {
        const Rgb c = Colour(p);
        const double hi = std::max({c.r, c.g, c.b});
        const double lo = std::min({c.r, c.g, c.b});
        if (hi <= 0.0 || (hi - lo) / hi < 0.3 || hi < 0.25) {
            continue;
        }
        const double d = hi - lo;
        double h = hi == c.r   ? std::fmod((c.g - c.b) / d + 6.0, 6.0)
                   : hi == c.g ? (c.b - c.r) / d + 2.0
                               : (c.r - c.g) / d + 4.0;
        h *= 60.0 * kPi / 180.0;
        x += std::cos(h) * d;
        y += std::sin(h) * d;
    }
    return std::fmod(std::atan2(y, x) * 180.0 / kPi + 360.0, 360.0);
}

double HueApart(double a, double b) {
    const double d = std::fabs(a - b);
    return std::min(d, 360.0 - d);
}

class PackReadability : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(Pack() / "Image" / "주인공.bmp")) {
            GTEST_SKIP() << "no generated pack";
        }
    }
    static std::unique_ptr<Surface> Bitmap(const std::string& name) {
        auto s = LoadBitmapSurface(Pack() / "Image" / fs::path(name), false);
        EXPECT_NE(s, nullptr) << name;
        return s;
    }
    static std::vector<AnimFrame> Frames(const std::string& rec) {
        std::vector<AnimFrame> frames;
        int count = 0;
        EXPECT_EQ(LoadFrameArray(frames, count, Pack() / "Image" / fs::path(rec)).status,
                  ReadResult::kOk)
            << rec;
        frames.resize(static_cast<std::size_t>(std::max(count, 0)));
        return frames;
    }
    static Pixels Frame(const std::string& bmp, const std::string& rec, int k, std::uint16_t key) {
        auto sheet = Bitmap(bmp);
        const auto frames = Frames(rec);
        if (sheet == nullptr || k >= static_cast<int>(frames.size())) {
            ADD_FAILURE() << rec << " frame " << k;
            return {};
        }
        return Cut(*sheet, frames[static_cast<std::size_t>(k)].source, key);
    }
    static Pixels Whole(const std::string& bmp, std::uint16_t key) {
        auto s = Bitmap(bmp);
        return s ? Cut(*s, Rect{0, 0, s->Width(), s->Height()}, key) : Pixels{};
    }
    static Pixels PlayerShot() { return Frame("주인공.bmp", "주인공.rec", 24, kYellow565); }
    static std::vector<std::pair<std::string, Pixels>> HostileShots() {
        std::vector<std::pair<std::string, Pixels>> shots;
        auto hud = Bitmap("Score.bmp");
        std::vector<Rect> glyphs;
        int count = 0;
        EXPECT_EQ(LoadGlyphRects(glyphs, count, Pack() / "Image" / "Score.rec").status,
                  ReadResult::kOk);
        if (hud != nullptr && glyphs.size() > 21) {
            shots.emplace_back("enemy", Cut(*hud, glyphs[21], kBlack565));
        }
        shots.emplace_back("cavity king",
                           Frame("1/적(충치왕).bmp", "1/적(충치왕).rec", 27, kBlack565));
        shots.emplace_back("polyp", Frame("2/후두중간왕.bmp", "2/후두중간왕.rec", 19, kYellow565));
        shots.emplace_back("larynx", Frame("2/후두왕.bmp", "2/후두왕.rec", 14, kYellow565));
        return shots;
    }
};

TEST_F(PackReadability, HostileShotsShareOneFamilyApartFromTheShipsShotAndReadOnBothStages) {
    const Pixels mine = PlayerShot();
    const std::vector<std::uint16_t> mineColours = mine.Opaque();
    ASSERT_FALSE(mineColours.empty());
    const double mineHue = Hue(mineColours);
    const double far[2] = {MeanLuminance(Whole("1/원경.bmp", kYellow565).Opaque()),
                           MeanLuminance(Whole("2/원경.bmp", kYellow565).Opaque())};
    const auto shots = HostileShots();
    ASSERT_EQ(shots.size(), 4u);
    const double familyHue = Hue(shots[0].second.Opaque());
    for (const auto& [name, shot] : shots) {
        SCOPED_TRACE(name);
        const std::vector<std::uint16_t> colours = shot.Opaque();
        ASSERT_FALSE(colours.empty());
        for (std::uint16_t p : colours) {
            ASSERT_EQ(std::count(mineColours.begin(), mineColours.end(), p), 0)
                << "shares the ship's shot colour " << p;
        }
        const double hue = Hue(colours);
        EXPECT_GE(HueApart(hue, mineHue), 90.0) << "hue " << hue << " against " << mineHue;
        EXPECT_LE(HueApart(hue, familyHue), 15.0) << "hue " << hue << " against " << familyHue;
        for (double background : far) {
            EXPECT_GE(Contrast(MeanLuminance(colours), background), 4.5);
        }
    }
}

// The pick-up's colour is one no germ and no hostile shot wears.
TEST_F(PackReadability, ThePickUpHasAColourNoGermAndNoHostileShotHas) {
    const auto orbs = Frames("볼.rec");
    ASSERT_FALSE(orbs.empty());
    auto orbSheet = Bitmap("볼.bmp");
    ASSERT_NE(orbSheet, nullptr);
    std::vector<std::uint16_t> pickUpColours;
    for (const AnimFrame& f : orbs) {
        const auto c = Cut(*orbSheet, f.source, kYellow565).Opaque();
        pickUpColours.insert(pickUpColours.end(), c.begin(), c.end());
    }
    const double hue = Hue(pickUpColours);

    auto germSheet = Bitmap("적(고정).bmp");
    ASSERT_NE(germSheet, nullptr);
    for (const char* rec : {"눈물이.rec", "졸랑이.rec", "찡찡이.rec"}) {
        SCOPED_TRACE(rec);
        std::vector<std::uint16_t> germColours;
        for (const AnimFrame& f : Frames(rec)) {
            const auto c = Cut(*germSheet, f.source, kYellow565).Opaque();
            germColours.insert(germColours.end(), c.begin(), c.end());
        }
        EXPECT_GE(HueApart(hue, Hue(germColours)), 30.0)
            << "pick-up hue " << hue << ", germ hue " << Hue(germColours);
    }
    for (const auto& [name, shot] : HostileShots()) {
        EXPECT_GE(HueApart(hue, Hue(shot.Opaque())), 60.0) << name;
    }
}

// The purple germ (kind 1, frames 6-10 as it flies) over the throat's middle layers.
TEST_F(PackReadability, TheThroatsPurpleGermsStandOutFromItsMiddleLayers) {
    std::vector<std::uint16_t> middle = Whole("2/중경top.bmp", kYellow565).Opaque();
    const auto bottom = Whole("2/중경bottom.bmp", kYellow565).Opaque();
    middle.insert(middle.end(), bottom.begin(), bottom.end());
    ASSERT_FALSE(middle.empty());
    std::vector<std::uint16_t> germ;
    for (int k = 6; k <= 10; ++k) {
        const auto c = Frame("적(고정).bmp", "졸랑이.rec", k, kYellow565).Opaque();
        germ.insert(germ.end(), c.begin(), c.end());
    }
    ASSERT_FALSE(germ.empty());
    EXPECT_GE(Contrast(MedianLuminance(germ), MeanLuminance(middle)), 4.5);
}

// The score is packed leftwards from the right edge; whatever its digits, the last one keeps
// clear of the edge and the label stays on the screen.
TEST_F(PackReadability, TheScoreKeepsAMarginFromTheScreensEdges) {
    Game game{DataPaths(Pack())};
    ASSERT_TRUE(game.display.Init(kScreenWidth, kScreenHeight, 16));
    LoadStartupAssets(game);
    constexpr std::uint16_t kFill = 0x0841;
    constexpr int kMargin = 4;
    for (int d = 0; d <= 9; ++d) {
        SCOPED_TRACE(d);
        game.display.backBuffer->Fill(kFill);
        game.player.score = d * 111111;
        game.player.DrawScore();
        int drawn = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const bool ink = game.display.backBuffer->Pixel(x, y) != kFill;
                drawn += ink;
                if (x >= kScreenWidth - kMargin) {
                    ASSERT_FALSE(ink) << "ink at column " << x << ", row " << y;
                }
            }
        }
        EXPECT_GT(drawn, 200);
        EXPECT_GE(game.player.hudX, kMargin);
    }
}

// The menu's entries (with the markers beside the chosen one) are written on a calm patch of
// the backdrop: no blood cell, the saturated red of the drifting discs, lies round them.
TEST_F(PackReadability, TheTitleMenusBloodCellsKeepClearOfItsEntries) {
    for (const char* name : {"Start1.bmp", "Start2.bmp", "Start3.bmp"}) {
        SCOPED_TRACE(name);
        auto menu = Bitmap(name);
        ASSERT_NE(menu, nullptr);
        int cells = 0;
        for (int y = 290; y < 410; ++y) {
            for (int x = 180; x < 460; ++x) {
                const Rgb c = Colour(menu->Pixel(x, y));
                cells += c.r > 0.6 && c.g < 0.25 && c.b < 0.3;
            }
        }
        EXPECT_EQ(cells, 0);
    }
}

}  // namespace
}  // namespace orbelune
