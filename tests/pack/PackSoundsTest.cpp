// Checks the generated waves of the asset pack: format, length, level and, for the tunes,
// that the loop seam does not click. Nobody can listen here, so these are the ears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path PackSound() {
    return fs::path(ORBELUNE_PACK_DIR) / "Sound";
}

struct Wave {
    bool ok = false;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int> samples;  // first channel only
    double Seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0.0; }
};

std::uint32_t Le32(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

int Le16(const std::vector<unsigned char>& b, size_t at) {
    return b[at] | (b[at + 1] << 8);
}

// Just enough RIFF: the tags, then the first "fmt " and "data" chunks wherever they lie.
Wave ReadWave(const fs::path& path) {
    Wave w;
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE" || Le32(b, 4) + 8 != b.size()) {
        return w;
    }
    size_t at = 12;
    bool haveFormat = false;
    size_t dataAt = 0;
    size_t dataLength = 0;
    while (at + 8 <= b.size()) {
        const std::string tag(b.begin() + at, b.begin() + at + 4);
        const size_t n = Le32(b, at + 4);
        if (at + 8 + n > b.size()) {
            return w;
        }
        if (tag == "fmt " && !haveFormat && n >= 16) {
            w.format = Le16(b, at + 8);
            w.channels = Le16(b, at + 10);
            w.rate = static_cast<int>(Le32(b, at + 12));
            w.bits = Le16(b, at + 22);
            haveFormat = true;
        } else if (tag == "data" && dataAt == 0) {
            dataAt = at + 8;
            dataLength = n;
        }
        at += 8 + n + (n & 1);
    }
    if (!haveFormat || dataAt == 0 || w.bits != 16 || w.channels < 1) {
        return w;
    }
    const size_t frame = 2 * static_cast<size_t>(w.channels);
    for (size_t i = 0; i + frame <= dataLength; i += frame) {
        w.samples.push_back(static_cast<std::int16_t>(Le16(b, dataAt + i)));
    }
    w.ok = true;
    return w;
}

int Peak(const Wave& w) {
    int peak = 0;
    for (int s : w.samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

double PeakDb(const Wave& w) {
    return 20.0 * std::log10(Peak(w) / 32768.0);
}

const std::vector<std::string> kEffects = {
    "bfire.wav",      "lboom.wav", "Friend.wav",   "Crash.wav",   "armPhazer.wav",
    "Collision1.wav", "Menu3.wav", "ExploBig.wav", "knife01.wav", "Shield2.wav"};
const std::vector<std::string> kTunes = {"Start_Wave.wav", "Back.wav", "modular3.wav",
                                         "Credit.wav"};

class PackSounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(PackSound() / "bfire.wav")) {
            GTEST_SKIP() << "no asset pack at " << ORBELUNE_PACK_DIR;
        }
    }
};

TEST_F(PackSounds, EveryWaveIs16BitPcmAtAGameRateAndPeaksNearMinus3Db) {
    std::vector<std::string> all = kEffects;
    all.insert(all.end(), kTunes.begin(), kTunes.end());
    all.push_back("WinLevel.wav");
    ASSERT_EQ(all.size(), 15u);
    for (const std::string& name : all) {
        SCOPED_TRACE(name);
        const Wave w = ReadWave(PackSound() / name);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        // Loud enough to hear over the music, never clipped.
        EXPECT_LT(Peak(w), 32767);
        EXPECT_GT(PeakDb(w), -4.0);
        EXPECT_LT(PeakDb(w), -2.0);
    }
}

TEST_F(PackSounds, EffectsAreShortAndStartAndEndInSilence) {
    for (const std::string& name : kEffects) {
        SCOPED_TRACE(name);
        const Wave w = ReadWave(PackSound() / name);
        ASSERT_TRUE(w.ok);
        EXPECT_GT(w.Seconds(), 0.05);
        EXPECT_LT(w.Seconds(), 2.0);
        EXPECT_LT(std::abs(w.samples.front()), 200) << "a click at the start";
        EXPECT_LT(std::abs(w.samples.back()), 200) << "a click at the end";
    }
}

// A click is a jump much bigger than the steps just before and after it. A looping tune's
// last sample must flow into its first like any other pair of neighbours.
int LocalStep(const std::vector<int>& s) {
    int step = 0;
    for (size_t i = 1; i < 24; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
        step = std::max(step, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return step;
}

TEST_F(PackSounds, TunesLastAtLeast20SecondsAndLoopWithoutAClick) {
    for (const std::string& name : kTunes) {
        SCOPED_TRACE(name);
        const Wave w = ReadWave(PackSound() / name);
        ASSERT_TRUE(w.ok);
        EXPECT_GE(w.Seconds(), 20.0);
        EXPECT_LT(w.Seconds(), 60.0);
        const int seam = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, 2 * LocalStep(w.samples) + 64) << "seam jump " << seam;
        // Music, not silence: most of the tune carries sound.
        size_t quiet = 0;
        for (size_t i = 0; i + 2205 <= w.samples.size(); i += 2205) {
            int top = 0;
            for (size_t j = i; j < i + 2205; ++j) {
                top = std::max(top, std::abs(w.samples[j]));
            }
            quiet += top < 1000 ? 1 : 0;
        }
        EXPECT_LT(quiet * 2205 * 10, w.samples.size()) << "more than a tenth is near silence";
    }
}

TEST_F(PackSounds, StageClearJingleIsShortAndFadesToSilence) {
    const Wave w = ReadWave(PackSound() / "WinLevel.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_GT(w.Seconds(), 1.5);
    EXPECT_LT(w.Seconds(), 6.0);
    EXPECT_EQ(w.samples.back(), 0);
}

}  // namespace
