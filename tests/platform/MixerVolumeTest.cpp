// A buffer's volume (the settings' music and effects volumes) scales only its own samples.
#include <gtest/gtest.h>

#include "platform/audio/Mixer.h"
#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

Mixer::Buffer* Constant(Mixer& mixer, std::int16_t value) {
    const testing::Bytes samples = testing::Samples16({value, value, value, value});
    Mixer::Buffer* b = mixer.CreateBuffer(testing::FormatRecord(2, Mixer::kDefaultRate, 16),
                                          static_cast<std::uint32_t>(samples.size()));
    Mixer::Locked locked;
    if (b == nullptr || !b->Lock(0, static_cast<std::uint32_t>(samples.size()), &locked)) {
        return nullptr;
    }
    std::copy(samples.begin(), samples.end(), locked.part1);
    return b->Unlock(locked) ? b : nullptr;
}

TEST(MixerVolume, ScalesEachBufferByItsOwnPercent) {
    const std::pair<int, std::int16_t> cases[] = {
        {100, 1000}, {50, 500}, {0, 0}, {150, 1000}, {-5, 0}};
    for (const auto& [percent, expected] : cases) {
        Mixer mixer;
        Mixer::Buffer* music = Constant(mixer, 1000);
        Mixer::Buffer* effect = Constant(mixer, 10);
        ASSERT_TRUE(music && effect);
        music->SetVolume(percent);
        music->Play(false);
        effect->Play(false);
        std::int16_t out[4] = {};
        mixer.Mix(out, 2);
        EXPECT_EQ(out[0], expected + 10) << percent;
        EXPECT_EQ(out[3], expected + 10) << percent;
        // The sound still runs its course at any volume: status depends on time alone.
        EXPECT_EQ(music->Status() & Mixer::kPlaying, 0u) << percent;
    }
}

}  // namespace
}  // namespace orbelune
