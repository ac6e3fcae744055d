// A whole game as a player hears it: the pack's sounds through the game's own mixer, taken 18 ms
// of samples per game frame and 1/60 s per menu frame, as the sound device takes them. A
// clipped sample is one the mixer had to clamp to full scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "game/Game.h"
#include "platform/audio/Mixer.h"
#include "platform/input/KeySnapshot.h"

#if defined(__SANITIZE_ADDRESS__)
#define ORBELUNE_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORBELUNE_UNDER_SANITIZER 1
#endif
#endif

namespace orbelune {
namespace {

std::filesystem::path Pack() {
    return ORBELUNE_PACK_DIR;
}

// Everything the mixer hands the device, counted as it goes.
class Listener {
public:
    explicit Listener(Mixer& mixer) : mixer_(mixer) {}

    void Listen(double milliseconds) {
        elapsedUs_ += std::llround(milliseconds * 1000.0);
        const std::int64_t target = elapsedUs_ * mixer_.DeviceRate() / 1'000'000;
        const int frames = static_cast<int>(target - framesTaken_);
        framesTaken_ = target;
        buffer_.resize(static_cast<std::size_t>(frames) * 2);
        mixer_.Mix(buffer_.data(), frames);
        for (std::int16_t s : buffer_) {
            const int magnitude = std::abs(static_cast<int>(s));
            clipped_ += magnitude >= 32767 ? 1 : 0;
            peak_ = std::max(peak_, magnitude);
        }
    }

    long Clipped() const { return clipped_; }
    double PeakDb() const { return 20.0 * std::log10(std::max(peak_, 1) / 32768.0); }
    double Seconds() const { return static_cast<double>(framesTaken_) / mixer_.DeviceRate(); }

private:
    Mixer& mixer_;
    std::int64_t elapsedUs_ = 0;
    std::int64_t framesTaken_ = 0;
    std::vector<std::int16_t> buffer_;
    long clipped_ = 0;
    int peak_ = 0;
};

// The title menu with a few key ticks, then a whole practice game (the ship takes no damage)
// with fire held and the ship weaving through the corridor, to the stage-2 boss's end.
TEST(PackMix, AWholeGameNeverClipsAndKeepsHeadroom) {
#ifdef ORBELUNE_UNDER_SANITIZER
    GTEST_SKIP() << "the levels are the pack's, the same in every build; measured in the plain one";
#endif
    if (!std::filesystem::exists(Pack() / "Sound")) {
        GTEST_SKIP() << "no asset pack";
    }
    Mixer mixer;
    Listener ears(mixer);
    Game game{DataPaths(Pack())};
    ASSERT_TRUE(game.display.Init(kScreenWidth, kScreenHeight, 16));
    game.soundBank.Init(&mixer);
    game.soundBank.Load(game.paths);
    LoadStartupAssets(game);
    KeySnapshot keys;
    game.keyboard.Init(&keys);
    game.player.invincible = true;
    game.random.fixedSeed = 7;

    for (int frame = 0; frame < 300; ++frame) {
        game.soundBank.PlayLooped(10);
        if (frame % 40 == 20) {
            game.soundBank.Stop(7);
            game.soundBank.Play(7);
        }
        ears.Listen(1000.0 / 60.0);
    }
    game.soundBank.Stop(10);
    game.mode.menuActive = 0;
    game.mode.livePlay = 1;
    StartGame(game);

    keys.keys[scan::kSpace] = 0x80;
    int frame = 0;
    for (; game.mode.menuActive == 0 && frame < 40000; ++frame) {
        const bool up = frame % 100 < 50;
        keys.keys[scan::kUp] = up ? 0x80 : 0;
        keys.keys[scan::kDown] = up ? 0 : 0x80;
        game.keyboard.Poll(game.player, game.mode);
        RunGameFrame(game);
        ears.Listen(18.0);
    }
    ASSERT_EQ(game.waveManager.stage, 2);
    ASSERT_EQ(game.waveManager.stageClear, 1) << "the game did not reach its end";
    EXPECT_EQ(ears.Clipped(), 0) << "over " << ears.Seconds() << " s";
    EXPECT_LT(ears.PeakDb(), -1.0) << "over " << ears.Seconds() << " s";
    RecordProperty("mix_peak_dbfs", std::to_string(ears.PeakDb()));
}

}  // namespace
}  // namespace orbelune
