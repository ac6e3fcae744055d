#include "sound/SoundEffect.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/audio/AudioDevice.h"
#include "platform/files/FileWarnings.h"
#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

using testing::Chunk;
using testing::FormatRecord;
using testing::Riff;

class SoundEffectTest : public ::testing::Test {
protected:
    std::filesystem::path Wave(const std::string& name, const testing::Bytes& bytes) {
        const auto path = dir_.path() / name;
        testing::WriteFile(path, bytes);
        return path;
    }

    // The left sample of the next mixed frame: frame i of a ramp wave reads i + 1.
    int NextFrame() {
        std::int16_t out[2];
        mixer_.Mix(out, 1);
        return out[0];
    }

    void Skip(int frames) {
        std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2);
        mixer_.Mix(out.data(), frames);
    }

    static std::vector<int> Positions(const SoundEffect* e) {
        std::vector<int> p;
        for (const SoundBuffer& b : e->buffers) {
            p.push_back(static_cast<int>(b->Position() / 4));
        }
        return p;
    }

    testing::TempDir dir_{"soundeffect"};
    Mixer mixer_{44100};
};

TEST_F(SoundEffectTest, SingleBufferIsNotRestartedWhilePlaying) {
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, Wave("ramp.wav", testing::RampWave(100)), 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->count, 1);
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    Skip(10);
    EXPECT_FALSE(SoundEffect::Play(e.get(), false));
    EXPECT_EQ(NextFrame(), 11);  // not restarted

    EXPECT_TRUE(SoundEffect::Stop(e.get()));
    EXPECT_EQ(e->buffers[0]->Status(), 0u);
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    EXPECT_EQ(NextFrame(), 1);  // from the beginning after a stop

    // Played to its end, it plays again from its start.
    Skip(200);
    EXPECT_EQ(e->buffers[0]->Status(), 0u);
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    EXPECT_EQ(NextFrame(), 1);
}

TEST_F(SoundEffectTest, LoopedPlayEveryFrameKeepsOneRun) {
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, Wave("music.wav", testing::RampWave(50)), 1);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(SoundEffect::Play(e.get(), true));
    for (int frame = 0; frame < 30; ++frame) {
        EXPECT_FALSE(SoundEffect::Play(e.get(), true));
        EXPECT_EQ(NextFrame(), frame * 3 % 50 + 1);
        Skip(2);
    }
    EXPECT_EQ(e->buffers[0]->Status(), Mixer::kPlaying | Mixer::kLooping);

    // Stop on a sound that is not playing only rewinds it.
    EXPECT_TRUE(SoundEffect::Stop(e.get()));
    Skip(5);
    EXPECT_TRUE(SoundEffect::Stop(e.get()));
    ASSERT_TRUE(SoundEffect::Play(e.get(), true));
    EXPECT_EQ(NextFrame(), 1);
}

TEST_F(SoundEffectTest, SeveralBuffersCycleAndCutOffTheOldest) {
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, Wave("shot.wav", testing::RampWave(100)), 3);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->buffers.size(), 3u);
    EXPECT_FALSE(SoundEffect::Play(e.get(), true));  // looping needs a single buffer

    struct Step {
        int current;
        std::vector<int> positions;  // after the play and 10 mixed frames
    };
    const std::vector<Step> steps = {
        {0, {10, 0, 0}},   {1, {20, 10, 0}}, {2, {30, 20, 10}},
        {0, {10, 30, 20}},  // all busy: the next one, buffer 0, is cut off and rewound
        {1, {20, 10, 30}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(SoundEffect::Play(e.get(), false));
        EXPECT_EQ(e->current, steps[i].current);
        Skip(10);
        EXPECT_EQ(Positions(e.get()), steps[i].positions);
    }
    EXPECT_TRUE(SoundEffect::Stop(e.get()));
    EXPECT_EQ(Positions(e.get()), (std::vector<int>{0, 0, 0}));
    for (const SoundBuffer& b : e->buffers) {
        EXPECT_EQ(b->Status(), 0u);
    }
}

TEST_F(SoundEffectTest, ItsBuffersGoBackToTheMixerWithIt) {
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, Wave("shot.wav", testing::RampWave(100)), 2);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    EXPECT_EQ(NextFrame(), 2);  // both buffers at their first frame
    e.reset();
    EXPECT_EQ(NextFrame(), 0);  // nothing of it is left playing
}

// The effect's buffers mix its own samples (held once between them), and a lost buffer is
// refilled from them with the whole sound, every time it is lost.
TEST_F(SoundEffectTest, LostBufferIsRefilledOnTheNextPlay) {
    const testing::Bytes file = testing::RampWave(20);
    const testing::Bytes samples(file.end() - 20 * 4, file.end());
    for (int n : {1, 2}) {
        SCOPED_TRACE(n);
        std::unique_ptr<SoundEffect> e = SoundEffect::Create(&mixer_, Wave("lost.wav", file), n);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->data.use_count(), 2);  // the effect, and the samples its buffers share
        for (int loss = 0; loss < 2; ++loss) {
            ASSERT_TRUE(SoundEffect::Play(e.get(), false));
            Skip(5);
            mixer_.LoseAll();
            EXPECT_EQ(e->buffers[0]->Status(), static_cast<std::uint32_t>(Mixer::kLost));
            EXPECT_EQ(testing::Bytes(e->data->Bytes().begin(), e->data->Bytes().end()), samples);
            ASSERT_TRUE(SoundEffect::Play(e.get(), false));
            for (int frame = 1; frame <= 20; ++frame) {
                EXPECT_EQ(NextFrame(), frame);  // the samples are back, all of them
            }
            EXPECT_EQ(NextFrame(), 0);
            EXPECT_EQ(e->buffers[0]->Status() & Mixer::kLost, 0u);
        }
        SoundEffect::Stop(e.get());
    }
}

TEST_F(SoundEffectTest, MissingOrUnplayableWaves) {
    EXPECT_EQ(SoundEffect::Create(&mixer_, dir_.path() / "absent.wav", 1), nullptr);
    const auto bad =
        Wave("bad.wav",
             Riff({Chunk("fmt ", testing::Bytes(13, 1)), Chunk("data", testing::Bytes(8, 1))}));
    EXPECT_EQ(SoundEffect::Create(&mixer_, bad, 1), nullptr);

    // A wave the device refuses, or no device at all: the effect exists but stays silent.
    const auto adpcm = Wave("adpcm.wav", Riff({Chunk("fmt ", FormatRecord(1, 22050, 4, 2)),
                                               Chunk("data", testing::Bytes(64, 1))}));
    const auto good = Wave("good.wav", testing::RampWave(10));
    for (const std::unique_ptr<SoundEffect>& e :
         {SoundEffect::Create(&mixer_, adpcm, 1), SoundEffect::Create(nullptr, good, 1)}) {
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->buffers[0], nullptr);
        EXPECT_FALSE(SoundEffect::Play(e.get(), false));
        EXPECT_EQ(SoundEffect::FreeBuffer(e.get()), nullptr);
        EXPECT_TRUE(SoundEffect::Stop(e.get()));
    }
    // With several buffers every one must exist.
    EXPECT_EQ(SoundEffect::Create(&mixer_, adpcm, 2), nullptr);
}

TEST_F(SoundEffectTest, NullEffectIsTakenQuietly) {
    EXPECT_FALSE(SoundEffect::Play(nullptr, false));
    EXPECT_FALSE(SoundEffect::Play(nullptr, true));
    EXPECT_FALSE(SoundEffect::Stop(nullptr));
    EXPECT_EQ(SoundEffect::FreeBuffer(nullptr), nullptr);
    EXPECT_FALSE(FillBuffer(nullptr, nullptr, 0));
}

TEST_F(SoundEffectTest, VirtualDeviceEndsASoundAfterItsGameTime) {
    AudioDevice device(mixer_);
    device.OpenVirtual();
    // 100 ms at 22050 Hz: five 18 ms game frames are 90 ms, the sixth passes its end.
    testing::Bytes samples(2205 * 2, 0x10);
    std::unique_ptr<SoundEffect> e = SoundEffect::Create(
        &mixer_,
        Wave("tick.wav", Riff({Chunk("fmt ", FormatRecord(1, 22050, 16)), Chunk("data", samples)})),
        0);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    device.SetMuted(true);  // muting changes nothing about the timing
    for (int frame = 0; frame < 5; ++frame) {
        device.Advance(18);
        EXPECT_EQ(e->buffers[0]->Status(), static_cast<std::uint32_t>(Mixer::kPlaying));
    }
    device.Advance(18);
    EXPECT_EQ(e->buffers[0]->Status(), 0u);

    // Menu frames of 1/60 s: five are 83 ms, six are its length (give or take the resampler).
    ASSERT_TRUE(SoundEffect::Play(e.get(), false));
    for (int frame = 0; frame < 5; ++frame) {
        device.Advance(1000.0 / 60);
    }
    EXPECT_EQ(e->buffers[0]->Status(), static_cast<std::uint32_t>(Mixer::kPlaying));
    device.Advance(1000.0 / 60);
    device.Advance(1);
    EXPECT_EQ(e->buffers[0]->Status(), 0u);
}

// Left sample of every mixed frame while `plays` plays start 7 frames apart, then 30 more.
std::vector<int> Listen(SoundEffect* e, int plays, Mixer& mixer) {
    std::vector<int> heard;
    for (int p = 0; p < plays + 4; ++p) {
        if (p < plays) {
            EXPECT_TRUE(SoundEffect::Play(e, false)) << "play " << p;
        }
        for (int i = 0; i < 7; ++i) {
            std::int16_t out[2];
            mixer.Mix(out, 1);
            heard.push_back(out[0]);
        }
    }
    return heard;
}

// A sound that reads its samples at its first play holds none before, and then sounds exactly as
// one read at once: from every buffer, at the volume set before, and whole when its buffers were
// lost before it ever played.
TEST_F(SoundEffectTest, ReadAtFirstPlaySoundsAsReadAtOnce) {
    const auto file = Wave("first.wav", testing::RampWave(20));
    struct Case {
        const char* name;
        int buffers;
        int volume;
        bool lostFirst;
    };
    const Case cases[] = {
        {"one buffer", 1, 100, false},
        {"volume set before", 1, 50, false},
        {"three buffers", 3, 100, false},
        {"lost before its first play", 1, 100, true},
        {"three buffers lost before", 3, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::vector<int>> heard;
        for (SampleRead when : {SampleRead::kAtOnce, SampleRead::kAtFirstPlay}) {
            std::unique_ptr<SoundEffect> e =
                SoundEffect::Create(&mixer_, file, c.buffers, nullptr, INT64_MAX, when);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->data == nullptr, when == SampleRead::kAtFirstPlay);
            for (const SoundBuffer& b : e->buffers) {
                b->SetVolume(c.volume);
            }
            if (c.lostFirst) {
                mixer_.LoseAll();
            }
            heard.push_back(Listen(e.get(), c.buffers, mixer_));
            EXPECT_NE(e->data, nullptr);
        }
        EXPECT_EQ(heard[1], heard[0]);
        EXPECT_EQ(heard[1][3], 4 * c.volume / 100);
    }
}

// Samples that must be converted for mixing are read and converted at once, never at a play in
// the middle of a game; and without a device a sound that would wait is never read.
TEST_F(SoundEffectTest, OnlyWhatMixesAsItLiesWaitsForItsFirstPlay) {
    // The mixer here runs at 44.1 kHz; without a device a sound is judged at the game's rate.
    const auto slow = Wave("slow.wav", testing::RampWave(20, Mixer::kDefaultRate));
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, slow, 1, nullptr, INT64_MAX, SampleRead::kAtFirstPlay);
    ASSERT_NE(e, nullptr);
    EXPECT_NE(e->data, nullptr);
    std::unique_ptr<SoundEffect> silent =
        SoundEffect::Create(nullptr, slow, 1, nullptr, INT64_MAX, SampleRead::kAtFirstPlay);
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(SoundEffect::Play(silent.get(), false));
    EXPECT_EQ(silent->data, nullptr);
}

// A file that no longer holds its samples at the first play leaves the sound silent for good,
// named once.
TEST_F(SoundEffectTest, SamplesGoneBeforeTheFirstPlayLeaveTheSoundSilent) {
    const auto file = Wave("gone.wav", testing::RampWave(20));
    std::unique_ptr<SoundEffect> e =
        SoundEffect::Create(&mixer_, file, 2, nullptr, INT64_MAX, SampleRead::kAtFirstPlay);
    ASSERT_NE(e, nullptr);
    std::filesystem::remove(file);
    std::ostringstream warnings;
    SetFileWarnings(&warnings);
    for (int play = 0; play < 3; ++play) {
        EXPECT_FALSE(SoundEffect::Play(e.get(), false)) << play;
        EXPECT_EQ(NextFrame(), 0);
    }
    SetFileWarnings(nullptr);
    EXPECT_TRUE(SoundEffect::Stop(e.get()));
    EXPECT_EQ(warnings.str(),
              "orbelune: " + file.string() + ": unreadable: No such file or directory\n");
}

}  // namespace
}  // namespace orbelune
