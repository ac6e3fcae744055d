/*
 * Checks the sound mixer by asking it for frames by hand and comparing the samples, with no sound
 * device involved. A buffer is made from a format record and a size, gets its bytes through a lock
 * or from a shared block, and is started with Play(); Mix() then adds up what is playing and moves
 * each position on. Time therefore passes only with the frames asked for, which lets the tests
 * name the exact sample, status and byte position to expect. The last test runs Mix() on a second
 * thread while the first one keeps changing the buffers.
 */
#include "platform/audio/Mixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

using testing::Bytes;
using testing::FormatRecord;

// A buffer of the given format filled with `samples`.
Mixer::Buffer* Filled(Mixer& mixer, const Bytes& format, const Bytes& samples) {
    // The size is taken from the samples, so the lock below covers the whole buffer from offset 0.
    // Such a range cannot wrap, and copying to part1 alone fills everything. No test deletes the
    // pointer it gets; a buffer goes back through Mixer::Release().
    Mixer::Buffer* b = mixer.CreateBuffer(format, static_cast<std::uint32_t>(samples.size()));
    if (b == nullptr) {
        return nullptr;
    }
    Mixer::Locked locked;
    if (!b->Lock(0, static_cast<std::uint32_t>(samples.size()), &locked)) {
        return nullptr;
    }
    std::copy(samples.begin(), samples.end(), locked.part1);
    return b->Unlock(locked) ? b : nullptr;
}

std::vector<std::int16_t> MixFrames(Mixer& mixer, int frames) {
    // Two samples per frame, preset to a value the tests do not expect: a sample that Mix() left
    // unwritten would show as 12345 instead of passing for silence.
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    mixer.Mix(out.data(), frames);
    return out;
}

// Stereo ramp of `frames` frames: frame i = (i + 1, -(i + 1)).
Bytes Ramp(int frames) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        // Counting from 1 keeps the first frame apart from silence, and the opposite signs tell
        // the left channel from the right.
        s.push_back(static_cast<std::int16_t>(i + 1));
        s.push_back(static_cast<std::int16_t>(-(i + 1)));
    }
    return testing::Samples16(s);
}

TEST(MixerTest, ConvertsEachPcmFormatToStereo16) {
    struct Case {
        const char* name;
        Bytes format;
        Bytes samples;
        std::vector<std::int16_t> expected;  // first output frames
    };
    const std::vector<Case> cases = {
        {"16-bit stereo",
         FormatRecord(2, 44100, 16),
         testing::Samples16({100, -100, 200, -200}),
         {100, -100, 200, -200}},
        {"16-bit mono",
         FormatRecord(1, 44100, 16),
         testing::Samples16({1000, -3000}),
         {1000, 1000, -3000, -3000}},
        {"8-bit mono",
         FormatRecord(1, 44100, 8),
         Bytes{0x80, 0xC0, 0x00},
         {0, 0, 16384, 16384, -32768, -32768}},
        {"8-bit stereo",
         FormatRecord(2, 44100, 8),
         Bytes{0xFF, 0x00, 0x80, 0x40},
         {32512, -32768, 0, -16384}},
    };
    // An 8-bit sample is unsigned around 0x80 and scaled by 256: 0xC0 is 64 above the middle and
    // gives 16384, 0x00 gives -32768, 0xFF gives 127 * 256 = 32512. The tolerance of 256 is one
    // such 8-bit step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mixer mixer(44100);
        Mixer::Buffer* b = Filled(mixer, c.format, c.samples);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->Play(false));
        // The longest case has three frames, so eight leave a tail that must be exact silence and
        // let the sound reach its end, where the status drops to 0.
        const auto out = MixFrames(mixer, 8);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_NEAR(out[i], c.expected[i], 256) << "sample " << i;
        }
        for (std::size_t i = c.expected.size(); i < out.size(); ++i) {
            EXPECT_EQ(out[i], 0) << "sample " << i;
        }
        EXPECT_EQ(b->Status(), 0u);
    }
}

TEST(MixerTest, DefaultRateTakesTheGamesSoundsAsTheyAre) {
    Mixer mixer;
    EXPECT_EQ(mixer.DeviceRate(), 22050);
    Mixer::Buffer* b =
        Filled(mixer, FormatRecord(1, 22050, 16), testing::Samples16({5, -7, 9, -11}));
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Play(false));
    // Compared without tolerance: at equal rates no resampling touches the samples. The fifth
    // frame lies past the end and is silent.
    EXPECT_EQ(MixFrames(mixer, 5), (std::vector<std::int16_t>{5, 5, -7, -7, 9, 9, -11, -11, 0, 0}));
}

TEST(MixerTest, ResamplesToTheDeviceRate) {
    Mixer mixer(44100);
    const int frames = 1000;
    Mixer::Buffer* b = Filled(mixer, FormatRecord(1, 22050, 16),
                              testing::Samples16(std::vector<std::int16_t>(frames, 8000)));
    ASSERT_NE(b, nullptr);
    // The wave has 1000 frames of 2 bytes, 2000 bytes in all, so 1000 is the middle. Positions
    // count these bytes even though the mixer runs at twice the rate.
    b->SetPosition(1000);  // half way, in the wave's own bytes
    EXPECT_EQ(b->Position(), 1000u);
    // Playing starts from the position that is set; left in the middle, only half of the sound
    // would be heard.
    b->SetPosition(0);
    ASSERT_TRUE(b->Play(false));
    // Room for 3000 frames, where about 2000 are expected, so the end of the sound falls inside
    // the output.
    const auto out = MixFrames(mixer, 3 * frames);
    int sounding = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        sounding += out[i] != 0;
    }
    // Twice as many frames at 44100 Hz as at 22050 Hz.
    EXPECT_NEAR(sounding, 2 * frames, 8);
    // Index 200 is the left sample of frame 100, well away from the start, where resampling may
    // disturb the level.
    EXPECT_NEAR(out[200], 8000, 100);
    EXPECT_EQ(b->Status(), 0u);
}

TEST(MixerTest, OncePlayedStopsAtItsEndAndLoopedWraps) {
    Mixer mixer(44100);
    const Bytes ramp = Ramp(10);
    Mixer::Buffer* once = Filled(mixer, FormatRecord(2, 44100, 16), ramp);
    Mixer::Buffer* looped = Filled(mixer, FormatRecord(2, 44100, 16), ramp);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(looped, nullptr);

    ASSERT_TRUE(once->Play(false));
    auto out = MixFrames(mixer, 25);
    for (int i = 0; i < 25; ++i) {
        EXPECT_EQ(out[2 * i], i < 10 ? i + 1 : 0) << "frame " << i;
    }
    EXPECT_EQ(once->Status(), 0u);
    EXPECT_EQ(once->Position(), 0u);  // ended back at its start

    ASSERT_TRUE(looped->Play(true));
    EXPECT_EQ(looped->Status(), Mixer::kPlaying | Mixer::kLooping);
    out = MixFrames(mixer, 25);
    for (int i = 0; i < 25; ++i) {
        // The ramp has 10 frames, so frame 10 has to be 1 again with no gap or repeated frame at
        // the seam.
        EXPECT_EQ(out[2 * i], i % 10 + 1) << "frame " << i;
        EXPECT_EQ(out[2 * i + 1], -(i % 10 + 1)) << "frame " << i;
    }
    // 25 frames over a loop of 10 end 5 frames in, at 4 bytes for each stereo frame.
    EXPECT_EQ(looped->Position(), 5u * 4);
    looped->Stop();
    EXPECT_EQ(looped->Status(), 0u);
    EXPECT_EQ(looped->Position(), 5u * 4);  // stop alone keeps the position
}

TEST(MixerTest, SumsAndClampsAndMutes) {
    Mixer mixer(44100);
    const Bytes loud = testing::Samples16({30000, -30000, 30000, -30000});
    Mixer::Buffer* a = Filled(mixer, FormatRecord(2, 44100, 16), loud);
    Mixer::Buffer* b = Filled(mixer, FormatRecord(2, 44100, 16), loud);
    ASSERT_TRUE(a->Play(true));
    ASSERT_TRUE(b->Play(true));
    auto out = MixFrames(mixer, 2);
    // 30000 + 30000 is 60000, beyond 16 bits. The sum must stop at 32767 and -32768 and not wrap
    // round to the other sign.
    EXPECT_EQ(out, (std::vector<std::int16_t>{32767, -32768, 32767, -32768}));

    b->Stop();
    Mixer::Buffer* ramp = Filled(mixer, FormatRecord(2, 44100, 16), Ramp(10));
    // Both loud loops are stopped now, so what follows is the ramp alone.
    a->Stop();
    ASSERT_TRUE(ramp->Play(false));
    mixer.SetMuted(true);
    out = MixFrames(mixer, 4);
    EXPECT_EQ(out, std::vector<std::int16_t>(8, 0));
    mixer.SetMuted(false);
    out = MixFrames(mixer, 1);
    // Four muted frames used up 1 to 4 of the ramp, so 5 is next.
    EXPECT_EQ(out[0], 5);  // the sound went on while muted
}

TEST(MixerTest, AHoldStopsEveryBufferButThoseThatPlayThroughIt) {
    Mixer mixer(44100);
    Mixer::Buffer* game = Filled(mixer, FormatRecord(2, 44100, 16), Ramp(10));
    Mixer::Buffer* tick = Filled(mixer, FormatRecord(2, 44100, 16), Ramp(10));
    ASSERT_TRUE(game->Play(true));
    MixFrames(mixer, 3);
    // Set before Play(), so the tick is already exempt when the hold begins.
    tick->PlayThroughHold(true);
    ASSERT_TRUE(tick->Play(false));
    mixer.SetHeld(true);
    auto out = MixFrames(mixer, 2);
    EXPECT_EQ(out, (std::vector<std::int16_t>{1, -1, 2, -2})) << "only the tick is heard";
    EXPECT_EQ(game->Position(), 3u * 4) << "the held sound waits where it was";
    // A held sound still reports that it plays and loops; the status alone does not tell that it
    // is waiting.
    EXPECT_EQ(game->Status(), static_cast<std::uint32_t>(Mixer::kPlaying | Mixer::kLooping));
    EXPECT_EQ(tick->Position(), 2u * 4);
    mixer.SetHeld(false);
    // Otherwise the tick's third frame would be added and the sum would be 4 + 3 = 7.
    tick->Stop();
    out = MixFrames(mixer, 1);
    EXPECT_EQ(out[0], 4) << "and goes on from there";
}

TEST(MixerTest, LostBufferRefusesUntilRestoredAndRefilled) {
    Mixer mixer(44100);
    Mixer::Buffer* b = Filled(mixer, FormatRecord(2, 44100, 16), Ramp(4));
    const auto shared = std::make_shared<const SampleBlock>(Ramp(4));
    // 16 bytes are four stereo frames of 4 bytes, the exact size of the block: Fill() refuses a
    // block of another size.
    Mixer::Buffer* sharing = mixer.CreateBuffer(FormatRecord(2, 44100, 16), 16);
    ASSERT_TRUE(sharing->Fill(shared));
    ASSERT_TRUE(b->Play(true));
    mixer.LoseAll();
    // Lost is the whole status: the playing and looping bits are gone with the samples.
    EXPECT_EQ(b->Status(), static_cast<std::uint32_t>(Mixer::kLost));
    EXPECT_FALSE(b->Play(false));
    Mixer::Locked locked;
    EXPECT_FALSE(b->Lock(0, 4, &locked));
    EXPECT_FALSE(sharing->Fill(shared));
    EXPECT_EQ(MixFrames(mixer, 4), std::vector<std::int16_t>(8, 0));
    // The buffer's samples are gone, not the bytes it shared.
    EXPECT_EQ(Bytes(shared->Bytes().begin(), shared->Bytes().end()), Ramp(4));
    // Restore() has to come first, since Fill() was refused on the lost buffer above.
    ASSERT_TRUE(sharing->Restore());
    ASSERT_TRUE(sharing->Fill(shared));
    ASSERT_TRUE(sharing->Play(false));
    EXPECT_EQ(MixFrames(mixer, 5), (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3, 4, -4, 0, 0}));

    ASSERT_TRUE(b->Restore());
    EXPECT_EQ(b->Status(), 0u);
    ASSERT_TRUE(b->Play(false));
    // Restoring gives back a buffer that can play but holds silence. Its sound returns only with
    // the lock and copy below.
    EXPECT_EQ(MixFrames(mixer, 4), std::vector<std::int16_t>(8, 0));  // samples were gone
    ASSERT_TRUE(b->Lock(0, b->Size(), &locked));
    const Bytes ramp = Ramp(4);
    std::copy(ramp.begin(), ramp.end(), locked.part1);
    ASSERT_TRUE(b->Unlock(locked));
    ASSERT_TRUE(b->Play(false));
    EXPECT_EQ(MixFrames(mixer, 1)[0], 1);
}

// A wave in the mixer's own format keeps one copy of its samples between fills; a later lock
// still shows the bytes the buffer holds, for every format.
TEST(MixerTest, ALockShowsTheBytesLastFilled) {
    const Bytes formats[] = {FormatRecord(1, 22050, 16), FormatRecord(2, 22050, 16),
                             FormatRecord(1, 11025, 16), FormatRecord(1, 22050, 8)};
    const Bytes samples = testing::Samples16({5, -7, 9, -11});
    // The same 8 bytes are read in turn as four mono frames, two stereo frames, four frames at
    // half the rate and eight 8-bit ones. The default mixer runs at 22050 Hz with 16 bits, so the
    // first two are mixed as they are and the last two have to be converted.
    for (const Bytes& format : formats) {
        Mixer mixer;
        Mixer::Buffer* b = Filled(mixer, format, samples);
        ASSERT_NE(b, nullptr);
        Mixer::Locked locked;
        ASSERT_TRUE(b->Lock(0, b->Size(), &locked));
        EXPECT_EQ(Bytes(locked.part1, locked.part1 + locked.size1), samples);
        EXPECT_TRUE(b->Unlock(locked));
        ASSERT_TRUE(b->Play(false));
        EXPECT_NE(MixFrames(mixer, 1)[0], 0);  // the mixing copy survives the lock
    }
}

// Samples a buffer takes from its sound are only read. A lock writes a copy, which the buffer and
// its duplicates then play (they share their samples); the sound's bytes, and another buffer
// made from them, stay as they were. For a wave mixed as it is and for one converted.
TEST(MixerTest, ALockNeverWritesTheSamplesABufferShares) {
    const Bytes ramp = Ramp(64);
    // 44100 is the mixer's own rate, where the wave needs no conversion; 22050 makes it go through
    // the resampler.
    for (const int rate : {44100, 22050}) {
        SCOPED_TRACE(rate);
        Mixer mixer(44100);
        const Bytes format = FormatRecord(2, rate, 16);
        const auto wave = std::make_shared<const SampleBlock>(ramp);
        const auto size = static_cast<std::uint32_t>(ramp.size());
        Mixer::Buffer* a = mixer.CreateBuffer(format, size);
        Mixer::Buffer* other = mixer.CreateBuffer(format, size);
        ASSERT_TRUE(a->Fill(wave));
        ASSERT_TRUE(other->Fill(wave));
        Mixer::Buffer* duplicate = mixer.Duplicate(a);
        // 200 frames are more than the 64 of the ramp, also when doubled to 128 by resampling.
        // Each call thus plays the sound to its end, and the next call begins from the start.
        auto loudest = [&](Mixer::Buffer* b) {
            EXPECT_TRUE(b->Play(false));
            const auto out = MixFrames(mixer, 200);
            return *std::max_element(out.begin(), out.end());
        };
        const std::int16_t rampPeak = loudest(other);
        EXPECT_NEAR(rampPeak, 64, 8);

        // A lock shows the shared bytes; one ended without writing changes nothing.
        Mixer::Locked locked;
        ASSERT_TRUE(a->Lock(0, size, &locked));
        EXPECT_EQ(Bytes(locked.part1, locked.part1 + locked.size1), ramp);
        ASSERT_TRUE(a->Unlock(locked));
        EXPECT_EQ(loudest(a), rampPeak);

        ASSERT_TRUE(a->Lock(0, size, &locked));
        // 0x1111 is 4369, far above the ramp's peak of 64, so the peak alone tells which samples
        // were played.
        std::fill(locked.part1, locked.part1 + locked.size1, 0x11);  // every sample 0x1111
        ASSERT_TRUE(a->Unlock(locked));
        EXPECT_EQ(Bytes(wave->Bytes().begin(), wave->Bytes().end()), ramp);
        EXPECT_NEAR(loudest(a), 0x1111, 0x1111 / 8);  // the resampler rings at the edges
        EXPECT_NEAR(loudest(duplicate), 0x1111, 0x1111 / 8);
        // The other buffer was filled from the same block, and its peak must be exactly what it
        // was before the write.
        EXPECT_EQ(loudest(other), rampPeak);

        // 63 frames are 252 bytes, not the 256 the buffer was made for.
        EXPECT_FALSE(a->Fill(std::make_shared<const SampleBlock>(Ramp(63))));  // another size
        ASSERT_TRUE(a->Lock(0, size, &locked));
        EXPECT_FALSE(a->Fill(wave));  // locked
        ASSERT_TRUE(a->Unlock(locked));
        ASSERT_TRUE(a->Fill(wave));
        // The duplicate was not filled itself. It follows because it shares its samples with the
        // buffer that was.
        EXPECT_EQ(loudest(duplicate), rampPeak);
    }
}

TEST(MixerTest, LockGivesTwoPartsWhenTheRangeWraps) {
    Mixer mixer(44100);
    Mixer::Buffer* b = mixer.CreateBuffer(FormatRecord(2, 44100, 16), 16);
    ASSERT_NE(b, nullptr);
    Mixer::Locked locked;
    // 12 + 8 runs 4 past the 16 bytes: part1 covers bytes 12 to 15, and part2 goes on at the start
    // with bytes 0 to 3, so it lies 12 bytes before part1.
    ASSERT_TRUE(b->Lock(12, 8, &locked));
    EXPECT_EQ(locked.size1, 4u);
    EXPECT_EQ(locked.size2, 4u);
    EXPECT_EQ(locked.part2 + 12, locked.part1);
    EXPECT_FALSE(b->Lock(0, 4, &locked));  // already locked
    ASSERT_TRUE(b->Unlock(locked));
    // A lock can be ended once.
    EXPECT_FALSE(b->Unlock(locked));
    // Offset 16 is one past the last byte and is refused even for a single byte; the next line
    // asks for more than the whole buffer. Neither refusal leaves the buffer locked, as the full
    // lock after them shows.
    EXPECT_FALSE(b->Lock(16, 1, &locked));
    EXPECT_FALSE(b->Lock(0, 17, &locked));
    ASSERT_TRUE(b->Lock(0, 16, &locked));
    EXPECT_EQ(locked.size1, 16u);
    EXPECT_EQ(locked.part2, nullptr);
    EXPECT_TRUE(b->Unlock(locked));
}

TEST(MixerTest, DuplicateSharesSamplesWithItsOwnPosition) {
    Mixer mixer(44100);
    Mixer::Buffer* a = Filled(mixer, FormatRecord(2, 44100, 16), Ramp(10));
    Mixer::Buffer* b = mixer.Duplicate(a);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(a->Play(false));
    MixFrames(mixer, 3);
    ASSERT_TRUE(b->Play(false));
    const auto out = MixFrames(mixer, 1);
    EXPECT_EQ(out[0], 4 + 1);  // a at frame 3, b at frame 0
    // The original has played four frames, 16 bytes, while the duplicate started at its own
    // beginning and stands one frame in.
    EXPECT_EQ(a->Position(), 16u);
    EXPECT_EQ(b->Position(), 4u);
    mixer.Release(a);
    // Just the duplicate's second frame. Had the released buffer gone on, its fifth would be
    // added, giving 7.
    EXPECT_EQ(MixFrames(mixer, 1)[0], 2);  // b still plays its shared samples
}

Bytes Short(Bytes b, std::size_t size) {
    // The record came by value, so cutting its end leaves the caller's copy whole.
    b.resize(size);
    return b;
}

TEST(MixerTest, RefusesWhatItCannotPlay) {
    Mixer mixer(44100);
    struct Case {
        const char* name;
        Bytes format;
        std::uint32_t bytes;
    };
    // Each row breaks one rule. A 16-bit stereo frame takes 4 bytes, so 3 hold none. The last row
    // is valid in form but too long: 60 MiB at 100 bytes a second is about 174 hours, and at 44100
    // Hz it would grow another 441 times.
    const std::vector<Case> cases = {
        {"ADPCM", FormatRecord(1, 22050, 4, 2), 100},
        {"24-bit", FormatRecord(2, 44100, 24), 600},
        {"3 channels", FormatRecord(3, 44100, 16), 600},
        {"rate 0", FormatRecord(1, 0, 16), 100},
        {"record under 14 bytes", Short(FormatRecord(1, 44100, 16), 13), 100},
        {"empty", FormatRecord(1, 44100, 16), 0},
        {"less than a frame", FormatRecord(2, 44100, 16), 3},
        {"hours of sound", FormatRecord(1, 100, 8), 60u * 1024 * 1024},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mixer.CreateBuffer(c.format, c.bytes), nullptr) << c.name;
    }
    EXPECT_EQ(mixer.Duplicate(nullptr), nullptr);
}

TEST(MixerTest, MixesSafelyAgainstAnotherThread) {
    Mixer mixer(44100);
    Mixer::Buffer* b = Filled(mixer, FormatRecord(1, 44100, 16),
                              testing::Samples16(std::vector<std::int16_t>(64, 1000)));
    ASSERT_NE(b, nullptr);
    // Both flags are atomic because the two threads write and read them without a lock.
    std::atomic<bool> done{false};
    std::atomic<bool> odd{false};
    std::thread audio([&] {
        std::vector<std::int16_t> out(2 * 256);
        while (!done) {
            mixer.Mix(out.data(), 256);
            for (std::int16_t s : out) {
                // Every sample of the sound is 1000, and at most the buffer and one duplicate play
                // together, so 0, 1000 and 2000 are the only honest sums. The wave has the mixer's
                // own rate, so no resampling can add values in between.
                if (s != 0 && s != 1000 && s != 2000) {
                    odd = true;
                }
            }
        }
    });
    for (int i = 0; i < 2000; ++i) {
        // Switches between once and looped, so the audio thread meets the buffer both ending by
        // itself and wrapping.
        b->Play(i % 2 == 0);
        Mixer::Buffer* extra = mixer.Duplicate(b);
        extra->Play(false);
        b->Stop();
        b->SetPosition(0);
        // Released without a stop, possibly while the other thread is mixing it.
        mixer.Release(extra);
    }
    // Set before join(), which would otherwise wait forever for the loop to end.
    done = true;
    audio.join();
    EXPECT_FALSE(odd);
}

}  // namespace
}  // namespace orbelune
