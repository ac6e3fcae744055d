#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Mixer.h"

namespace orbelune {

// What drains the mixer: the default SDL audio device (16-bit stereo at the mixer's rate, pulled
// by SDL's audio thread), or, without sound hardware (--headless), a virtual device that consumes
// samples by game time so that which sounds are playing depends only on the frames run.
class AudioDevice {
public:
    enum class Kind { kNone, kSdl, kVirtual };

    explicit AudioDevice(Mixer& mixer);
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice();

    // Opens the default output device and starts pulling from the mixer. False when there is no
    // usable device: the device stays closed (kNone), Failure() says why in SDL's words, and the
    // game should run silently. The sound library's own complaints never reach the terminal.
    bool OpenSdl();
    const std::string& Failure() const { return failure_; }
    // Starts the virtual device; no SDL audio is touched.
    void OpenVirtual();
    void Close();

    // Virtual device only: consumes the samples of `milliseconds` of game time (18 per game
    // frame, 1000.0 / 60 per menu or credits frame). Does nothing for the other kinds.
    void Advance(double milliseconds);

    // Paused window: silence, while the sounds go on.
    void SetMuted(bool muted) { mixer_.SetMuted(muted); }

    // Paused game: the mixer is held, so every sound waits where it is while the device keeps
    // pulling (the pause menu's own sound plays through the hold). The virtual device is not
    // advanced either.
    void SetPaused(bool paused) { mixer_.SetHeld(paused); }

    Kind GetKind() const { return kind_; }
    Mixer& GetMixer() { return mixer_; }

private:
    Mixer& mixer_;
    Kind kind_ = Kind::kNone;
    std::uint32_t sdlDevice_ = 0;
    std::string failure_;
    std::int64_t elapsedNs_ = 0;       // virtual: game time so far
    std::int64_t framesConsumed_ = 0;  // virtual: frames mixed so far
    std::vector<std::int16_t> scratch_;
};

}  // namespace orbelune
