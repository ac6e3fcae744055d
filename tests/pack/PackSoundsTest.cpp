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
#include <map>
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

// Loudness as BS.1770 measures it: K-weighted (a high shelf of +4 dB above about 1.5 kHz and a
// high-pass at 38 Hz, so that bright sounds count as loud as they are heard), in LUFS.
class KWeighting {
public:
    explicit KWeighting(int rate) {
        const double pi = 3.14159265358979323846;
        double k = std::tan(pi * 1681.974450955533 / rate);
        const double q = 0.7071752369554196;
        const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
        const double vb = std::pow(vh, 0.4996667741545416);
        double a0 = 1.0 + k / q + k * k;
        shelf_ = {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
                  (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
                  (1.0 - k / q + k * k) / a0};
        k = std::tan(pi * 38.13547087602444 / rate);
        const double qh = 0.5003270373238773;
        a0 = 1.0 + k / qh + k * k;
        highPass_ = {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / qh + k * k) / a0};
    }
    std::vector<double> Apply(const std::vector<int>& samples) {
        std::vector<double> out;
        out.reserve(samples.size());
        for (int s : samples) {
            out.push_back(highPass_.Step(shelf_.Step(s / 32768.0)));
        }
        return out;
    }

private:
    struct Biquad {
        double b0, b1, b2, a1, a2;
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        double Step(double x) {
            const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }
    };
    Biquad shelf_{};
    Biquad highPass_{};
};

double Lufs(double meanSquare) {
    return -0.691 + 10.0 * std::log10(std::max(meanSquare, 1e-12));
}

// A tune's loudness as a whole.
double IntegratedLufs(const Wave& w) {
    const std::vector<double> k = KWeighting(w.rate).Apply(w.samples);
    double sum = 0.0;
    for (double v : k) {
        sum += v * v;
    }
    return Lufs(sum / static_cast<double>(k.size()));
}

// A short sound's loudness: its loudest 400 ms window (the sound padded with silence).
double MomentaryLufs(const Wave& w) {
    std::vector<double> k = KWeighting(w.rate).Apply(w.samples);
    const size_t window = static_cast<size_t>(w.rate) * 2 / 5;
    k.resize(k.size() + window, 0.0);
    double loudest = 0.0;
    for (size_t at = 0; at + window <= k.size(); at += window / 4) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) {
            sum += k[i] * k[i];
        }
        loudest = std::max(loudest, sum / static_cast<double>(window));
    }
    return Lufs(loudest);
}

const std::vector<std::string> kEffects = {
    "bfire.wav",      "lboom.wav", "Friend.wav",   "Crash.wav",   "armPhazer.wav",
    "Collision1.wav", "Menu3.wav", "ExploBig.wav", "knife01.wav", "Shield2.wav"};

class PackSounds : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(PackSound() / "bfire.wav")) {
            GTEST_SKIP() << "no asset pack at " << ORBELUNE_PACK_DIR;
        }
    }
};

// The level plan: every sound peaks where the plan puts it, so that sounds playing together
// leave the mixer headroom.
TEST_F(PackSounds, EveryWaveIs16BitPcmAtAGameRateAndPeaksAtItsPlannedLevel) {
    struct Planned {
        const char* name;
        double peakDb;
    };
    const Planned plan[] = {
        {"bfire.wav", -22},      {"lboom.wav", -17},      {"Friend.wav", -14},
        {"Back.wav", -10},       {"Crash.wav", -12},      {"armPhazer.wav", -19},
        {"Collision1.wav", -16}, {"Menu3.wav", -20},      {"ExploBig.wav", -10},
        {"Credit.wav", -10},     {"Start_Wave.wav", -10}, {"modular3.wav", -10},
        {"knife01.wav", -20},    {"Shield2.wav", -14},    {"WinLevel.wav", -10},
    };
    double loudestMoment = 0.0;
    for (const Planned& p : plan) {
        SCOPED_TRACE(p.name);
        const Wave w = ReadWave(PackSound() / p.name);
        ASSERT_TRUE(w.ok);
        EXPECT_EQ(w.format, 1);
        EXPECT_TRUE(w.channels == 1 || w.channels == 2);
        EXPECT_TRUE(w.rate == 22050 || w.rate == 44100);
        EXPECT_NEAR(PeakDb(w), p.peakDb, 0.3);
        const std::string name = p.name;
        if (name == "Back.wav" || name == "ExploBig.wav" || name == "Crash.wav" ||
            name == "bfire.wav") {
            loudestMoment += Peak(w) / 32768.0;
        }
    }
    // A boss blowing up over the stage music while the ship is hit and fires.
    EXPECT_LT(loudestMoment, 1.0);
}

// The sounds heard all the time are short and sit under the music they play over, bright
// ones included (the loudness is weighted as the ear weighs it).
TEST_F(PackSounds, FrequentSoundsAreShortAndSofterThanTheirMusic) {
    struct Case {
        const char* effect;
        std::vector<const char*> music;
        double maxSeconds;
        double belowMusicLu;
    };
    const Case cases[] = {
        {"bfire.wav", {"Back.wav", "modular3.wav"}, 0.12, 10.0},
        {"knife01.wav", {"Back.wav", "modular3.wav"}, 0.2, 6.0},
        {"armPhazer.wav", {"Back.wav", "modular3.wav"}, 0.35, 6.0},
        {"Menu3.wav", {"Start_Wave.wav"}, 0.08, 6.0},
    };
    std::map<std::string, double> musicLufs;
    for (const char* name : {"Back.wav", "modular3.wav", "Start_Wave.wav"}) {
        const Wave music = ReadWave(PackSound() / name);
        ASSERT_TRUE(music.ok) << name;
        musicLufs[name] = IntegratedLufs(music);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        const Wave effect = ReadWave(PackSound() / c.effect);
        ASSERT_TRUE(effect.ok);
        EXPECT_LE(effect.Seconds(), c.maxSeconds);
        const double loudness = MomentaryLufs(effect);
        for (const char* name : c.music) {
            EXPECT_LE(loudness, musicLufs.at(name) - c.belowMusicLu) << name;
        }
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

// The stage loops are long enough not to be noticed as loops; the title loop plays while the
// menu waits, at most 500 frames before the demo starts.
TEST_F(PackSounds, TunesHaveTheirLengthsAndLoopWithoutAClick) {
    struct Case {
        const char* name;
        double minSeconds;
        double maxSeconds;
    };
    for (const Case& c : {Case{"Start_Wave.wav", 20, 60}, Case{"Back.wav", 60, 120},
                          Case{"modular3.wav", 60, 120}, Case{"Credit.wav", 21, 25}}) {
        SCOPED_TRACE(c.name);
        const Wave w = ReadWave(PackSound() / c.name);
        ASSERT_TRUE(w.ok);
        EXPECT_GE(w.Seconds(), c.minSeconds);
        EXPECT_LT(w.Seconds(), c.maxSeconds);
        const int seam = std::abs(w.samples.front() - w.samples.back());
        EXPECT_LE(seam, 2 * LocalStep(w.samples) + 64) << "seam jump " << seam;
        // Music, not silence: most of the tune carries sound.
        // Near silence: a tenth of a second peaking 27 dB under the tune's own peak.
        const int peak = Peak(w);
        size_t quiet = 0;
        for (size_t i = 0; i + 2205 <= w.samples.size(); i += 2205) {
            int top = 0;
            for (size_t j = i; j < i + 2205; ++j) {
                top = std::max(top, std::abs(w.samples[j]));
            }
            quiet += top * 23 < peak ? 1 : 0;
        }
        EXPECT_LT(quiet * 2205 * 10, w.samples.size()) << "more than a tenth is near silence";
    }
}

// The credits roll for 1262 frames at 60 a second: 101 still, 960 scrolling the 1440-row
// picture, 201 holding the last screen. Their music (played looped) has ended by then and is
// silent through the stop, so neither a cut nor the loop's start is heard.
TEST_F(PackSounds, CreditsMusicEndsWithTheCredits) {
    const Wave w = ReadWave(PackSound() / "Credit.wav");
    ASSERT_TRUE(w.ok);
    const double creditsSeconds = 1262.0 / 60.0;
    ASSERT_GT(w.Seconds(), creditsSeconds + 0.2);
    const size_t quietFrom = static_cast<size_t>((creditsSeconds - 0.15) * w.rate);
    int tail = 0;
    for (size_t i = quietFrom; i < w.samples.size(); ++i) {
        tail = std::max(tail, std::abs(w.samples[i]));
    }
    EXPECT_LE(tail, 8) << "still sounding when the credits stop it";
    // The last chord still rings in the credits' last three seconds.
    const auto closing = w.samples.begin() + static_cast<long>((creditsSeconds - 3.0) * w.rate);
    EXPECT_GT(*std::max_element(closing, closing + w.rate,
                                [](int a, int b) { return std::abs(a) < std::abs(b); }),
              1000)
        << "the closing chord is missing";
}

TEST_F(PackSounds, StageClearJingleIsShortAndFadesToSilence) {
    const Wave w = ReadWave(PackSound() / "WinLevel.wav");
    ASSERT_TRUE(w.ok);
    EXPECT_GT(w.Seconds(), 1.5);
    EXPECT_LT(w.Seconds(), 6.0);
    EXPECT_EQ(w.samples.back(), 0);
}

}  // namespace
