#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/Mixer.h"
#include "sound/WaveFixture.h"

namespace orbelune {
namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) {
            ::setenv(name_, old_->c_str(), 1);
        } else {
            ::unsetenv(name_);
        }
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

Mixer::Buffer* ShortSound(Mixer& mixer) {
    const testing::Bytes samples = testing::Samples16(std::vector<std::int16_t>(441, 100));
    Mixer::Buffer* b = mixer.CreateBuffer(testing::FormatRecord(1, 22050, 16),
                                          static_cast<std::uint32_t>(samples.size()));
    Mixer::Locked locked;
    if (b == nullptr || !b->Lock(0, b->Size(), &locked)) {
        return nullptr;
    }
    std::copy(samples.begin(), samples.end(), locked.part1);
    return b->Unlock(locked) ? b : nullptr;
}

TEST(MixerDeviceTest, NoUsableDeviceLeavesTheGameSilent) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Mixer mixer;
    AudioDevice device(mixer);
    EXPECT_FALSE(device.OpenSdl());
    EXPECT_EQ(device.GetKind(), AudioDevice::Kind::kNone);
    Mixer::Buffer* b = ShortSound(mixer);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Play(false));
    device.Advance(1000);  // only the virtual device moves by game time
    EXPECT_EQ(b->Status(), static_cast<std::uint32_t>(Mixer::kPlaying));
}

TEST(MixerDeviceTest, SdlDevicePullsFromTheMixer) {
    // SDL's dummy output consumes samples in real time without any hardware.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Mixer mixer;
    AudioDevice device(mixer);
    ASSERT_TRUE(device.OpenSdl());
    EXPECT_EQ(device.GetKind(), AudioDevice::Kind::kSdl);
    Mixer::Buffer* b = ShortSound(mixer);  // 20 ms
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Play(false));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (b->Status() != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(b->Status(), 0u);
    device.Close();
    EXPECT_EQ(device.GetKind(), AudioDevice::Kind::kNone);
}

TEST(MixerDeviceTest, VirtualDeviceCountsGameTimeWithoutDrift) {
    Mixer mixer(22050);
    AudioDevice device(mixer);
    device.OpenVirtual();
    // 441 frames at 22050 Hz are 20 ms: still playing after 19 ms, stopped after 20 ms.
    Mixer::Buffer* b = ShortSound(mixer);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->Play(false));
    device.Advance(19);
    EXPECT_EQ(b->Status(), static_cast<std::uint32_t>(Mixer::kPlaying));
    device.Advance(1);
    EXPECT_EQ(b->Status(), 0u);

    // Sixty menu frames are one second: a looped sound of 441 frames is back at its start.
    ASSERT_TRUE(b->Play(true));
    for (int frame = 0; frame < 60 * 60; ++frame) {
        device.Advance(1000.0 / 60);
    }
    EXPECT_EQ(b->Position(), 0u);
    EXPECT_EQ(b->Status(), Mixer::kPlaying | Mixer::kLooping);
}

}  // namespace
}  // namespace orbelune
