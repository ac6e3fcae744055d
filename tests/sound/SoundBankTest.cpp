#include "sound/SoundBank.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioDevice.h"
#include "platform/files/DataPaths.h"
#include "sound/SoundEffect.h"
#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

// The index is the sound number used by the bank, so the order matters: Menu3.wav is 7 and
// knife01.wav is 12.
const char* const kFiles[kSoundCount] = {
    "bfire.wav",      "lboom.wav",      "Friend.wav",  "Back.wav",     "Crash.wav",
    "armPhazer.wav",  "Collision1.wav", "Menu3.wav",   "ExploBig.wav", "Credit.wav",
    "Start_Wave.wav", "modular3.wav",   "knife01.wav", "Shield2.wav",  "WinLevel.wav",
};

// A data folder whose Sound folder holds every wave but `missing`; sound n is a ramp of
// 100 * (n + 1) frames.
class SoundBankTest : public ::testing::Test {
protected:
    void Load(const std::string& missing = "") {
        for (int n = 0; n < kSoundCount; ++n) {
            if (kFiles[n] != missing) {
                testing::WriteFile(dir_.path() / "Sound" / kFiles[n],
                                   testing::RampWave(100 * (n + 1)));
            }
        }
        ASSERT_TRUE(bank_.Init(&mixer_));
        bank_.Load(DataPaths(dir_.path()));
    }

    // Mixes a single stereo frame, which moves the playing sounds on by one, and returns the left
    // sample. Sounds are added together, so a position can be read only while one of them plays
    // alone.
    int NextFrame() {
        std::int16_t out[2];
        mixer_.Mix(out, 1);
        return out[0];
    }

    testing::TempDir dir_{"soundbank"};
    // Declared before the bank so that it is destroyed after it: the effects give their buffers
    // back to the mixer when they go.
    Mixer mixer_{44100};
    SoundBank bank_;
};

TEST_F(SoundBankTest, LoadsTheFifteenSoundsWithOneBufferEach) {
    Load();
    for (int n = 0; n < kSoundTableSize; ++n) {
        SCOPED_TRACE(n);
        if (n < kSoundCount) {
            ASSERT_NE(bank_.effects[n], nullptr);
            EXPECT_EQ(bank_.effects[n]->count, 1);
            ASSERT_NE(bank_.effects[n]->buffers[0], nullptr);
            EXPECT_EQ(bank_.effects[n]->buffers[0]->Size(), 100u * (n + 1) * 4);
        } else {
            EXPECT_EQ(bank_.effects[n], nullptr);
        }
    }
    bank_.Release();
    for (const std::unique_ptr<SoundEffect>& e : bank_.effects) {
        EXPECT_EQ(e, nullptr);
    }
}

TEST_F(SoundBankTest, MissingFileSilencesOnlyThatSound) {
    Load("knife01.wav");
    EXPECT_EQ(bank_.effects[12], nullptr);
    EXPECT_FALSE(bank_.Play(12));
    EXPECT_FALSE(bank_.PlayLooped(12));
    EXPECT_FALSE(bank_.Stop(12));
    EXPECT_TRUE(bank_.Play(0));
    EXPECT_TRUE(bank_.Play(13));
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{0, 13}));
}

// Loading reads the sounds' headers only: a sound holds its samples from its first play, and a
// file gone before then silences that sound alone.
TEST_F(SoundBankTest, SamplesAreReadWhenASoundFirstPlays) {
    Load();
    for (int n = 0; n < kSoundCount; ++n) {
        ASSERT_NE(bank_.effects[n], nullptr);
        EXPECT_EQ(bank_.effects[n]->data, nullptr) << n;
    }
    std::filesystem::remove(dir_.path() / "Sound" / "knife01.wav");
    EXPECT_TRUE(bank_.Play(0));
    EXPECT_NE(bank_.effects[0]->data, nullptr);
    EXPECT_EQ(bank_.effects[1]->data, nullptr);
    EXPECT_EQ(NextFrame(), 1);
    EXPECT_FALSE(bank_.Play(12));
    EXPECT_TRUE(bank_.PlayLooped(13));
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{0, 13}));
}

// What a stage's loading reads: every sound not read yet, as its first play would, so a game
// frame never waits for a file; a file gone by then silences that sound alone.
TEST_F(SoundBankTest, ReadAllSamplesReadsEverySoundNotReadYet) {
    Load();
    std::filesystem::remove(dir_.path() / "Sound" / "knife01.wav");
    bank_.ReadAllSamples();
    for (int n = 0; n < kSoundCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(bank_.effects[n]->unread.has_value());
        EXPECT_EQ(bank_.effects[n]->data == nullptr, n == sound::kEnemyFire);
    }
    std::filesystem::remove_all(dir_.path() / "Sound");
    EXPECT_TRUE(bank_.Play(0));
    EXPECT_EQ(NextFrame(), 1) << "played from what was read before the files went";
    EXPECT_FALSE(bank_.Play(sound::kEnemyFire));
}

TEST_F(SoundBankTest, SoundsPastTheBanksBudgetAreLeftOut) {
    // Sound n holds its 400 (n + 1) sample bytes once: at the mix rate its buffer mixes them as
    // they are.
    bank_.soundBudget = 400 * (1 + 2 + 3 + 4 + 5);
    Load();
    // Sounds 0 to 4 need 400 + 800 + 1200 + 1600 + 2000 = 6000 bytes, the whole budget, so filling
    // it to the last byte is allowed and sound 5 is the first to be left out.
    for (int n = 0; n < kSoundCount; ++n) {
        EXPECT_EQ(bank_.effects[n] != nullptr, n < 5) << n;
    }
}

TEST_F(SoundBankTest, SingleBufferRulesByNumber) {
    Load();
    // Music every frame starts once; after a stop it starts from its beginning.
    EXPECT_TRUE(bank_.PlayLooped(3));
    // Asking again while the music runs returns false and leaves its position alone, so the
    // samples go on 1, 2, 3.
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_FALSE(bank_.PlayLooped(3));
        EXPECT_EQ(NextFrame(), frame + 1);
    }
    EXPECT_TRUE(bank_.Stop(3));
    EXPECT_TRUE(bank_.PlayLooped(3));
    EXPECT_EQ(NextFrame(), 1);
    EXPECT_TRUE(bank_.Stop(3));

    // A menu key twice without a stop plays once; with a stop between it restarts.
    EXPECT_TRUE(bank_.Play(7));
    NextFrame();
    EXPECT_FALSE(bank_.Play(7));
    EXPECT_EQ(NextFrame(), 2);
    EXPECT_TRUE(bank_.Stop(7));
    EXPECT_TRUE(bank_.Play(7));
    EXPECT_EQ(NextFrame(), 1);
    NextFrame();
    EXPECT_TRUE(bank_.Restart(sound::kMenuKey));  // the stop and play in one
    EXPECT_EQ(NextFrame(), 1);

    EXPECT_TRUE(bank_.Stop(9));  // never played: harmless
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{7}));
}

// Calls are recorded even when nothing can play: 7 has no file here, and 50 and -1 are refused.
// Restart appears as its stop followed by its play.
TEST_F(SoundBankTest, JournalRecordsEveryCall) {
    Load("Menu3.wav");
    std::vector<SoundCall> journal;
    bank_.journal = &journal;
    bank_.Stop(7);
    bank_.Play(7);
    bank_.PlayLooped(10);
    bank_.Play(49);
    bank_.Restart(7);
    EXPECT_FALSE(bank_.Play(50));
    EXPECT_FALSE(bank_.Stop(-1));
    EXPECT_EQ(journal, (std::vector<SoundCall>{{SoundCall::kStop, 7},
                                               {SoundCall::kPlay, 7},
                                               {SoundCall::kPlayLooped, 10},
                                               {SoundCall::kPlay, 49},
                                               {SoundCall::kStop, 7},
                                               {SoundCall::kPlay, 7},
                                               {SoundCall::kPlay, 50},
                                               {SoundCall::kStop, -1}}));
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{10}));
}

TEST_F(SoundBankTest, WithoutDeviceEverySoundIsSilent) {
    for (int n = 0; n < kSoundCount; ++n) {
        testing::WriteFile(dir_.path() / "Sound" / kFiles[n], testing::RampWave(10));
    }
    ASSERT_TRUE(bank_.Init(nullptr));
    bank_.Load(DataPaths(dir_.path()));
    for (int n = 0; n < kSoundCount; ++n) {
        EXPECT_FALSE(bank_.Play(n));
        EXPECT_FALSE(bank_.PlayLooped(n));
    }
    EXPECT_TRUE(bank_.Playing().empty());
}

// Sound 0 is over within the first 18 ms and sound 14 within 36, while the looped sound 10, about
// 25 ms long, is still listed after some 70 rounds. The list goes by sound number, not by the
// order of starting.
TEST_F(SoundBankTest, PlayingFollowsGameTimeOnTheVirtualDevice) {
    Load();
    AudioDevice device(mixer_);
    device.OpenVirtual();
    bank_.Play(0);   // 100 frames: about 2.3 ms
    bank_.Play(14);  // 1500 frames: about 34 ms
    bank_.PlayLooped(10);
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{0, 10, 14}));
    device.Advance(18);
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{10, 14}));
    device.Advance(18);
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{10}));
    for (int frame = 0; frame < 100; ++frame) {
        device.Advance(18);
    }
    EXPECT_EQ(bank_.Playing(), (std::vector<int>{10}));
}

}  // namespace
}  // namespace orbelune
