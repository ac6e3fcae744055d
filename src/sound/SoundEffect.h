#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/Mixer.h"
#include "sound/WaveFile.h"

namespace orbelune {

// Copies `length` bytes of `data` into the buffer from its start. False when anything is missing
// or the buffer cannot be locked (lost, or smaller than the data).
bool FillBuffer(Mixer::Buffer* buffer, const std::uint8_t* data, std::uint32_t length);
// The same from a sound's samples: a buffer of their size takes them shared, not copied.
bool FillBuffer(Mixer::Buffer* buffer, const std::shared_ptr<const SampleBlock>& samples);

// Gives a buffer back to the mixer that made it.
struct ReleaseToMixer {
    Mixer* device = nullptr;
    void operator()(Mixer::Buffer* buffer) const;
};
// A buffer of the mixer that goes back to it when its holder lets go of it; the mixer must
// outlive every one.
using SoundBuffer = std::unique_ptr<Mixer::Buffer, ReleaseToMixer>;

// When a sound the mixer plays as it lies reads its samples from its file: at once, or at its
// first play, so that start-up reads only the file's headers. A sound converted for mixing is
// always read and converted at once, never in the middle of a game.
enum class SampleRead { kAtOnce, kAtFirstPlay };

// One buffer made from a wave's format record and its samples, which the buffer shares; null
// when there are no samples or the device fails.
SoundBuffer CreateWaveBuffer(Mixer* device, std::span<const std::uint8_t> format,
                             const std::shared_ptr<const SampleBlock>& samples);

// A sound loaded whole into one or more buffers of the device.
struct SoundEffect {
    virtual ~SoundEffect() = default;

    // The wave's sample bytes, kept for refilling a lost buffer. Shared with the buffers, which
    // mix from them (or convert them) and never write them. Null until the first play of a sound
    // read then.
    std::shared_ptr<const SampleBlock> data;
    // A sound read at its first play: its file and where the samples lie in it, until then. Its
    // buffers are made at once, silent, so their volume can be set before.
    struct Unread {
        std::filesystem::path file;
        WaveLayout layout;
    };
    std::optional<Unread> unread;
    int count = 1;                     // buffers, at least 1
    int current = 0;                   // the buffer tried first on the next play
    std::vector<SoundBuffer> buffers;  // an entry is null when making it failed
    Mixer* device = nullptr;           // maker of the buffers

    // Null when the wave cannot be read or is refused (named once on the game's warnings). The
    // file is read once, whatever N is. N below 1 means 1.
    // `held`, when given, receives what the sound's samples take in memory once loaded; a sound
    // that would hold more than `room` is not made (null, and `held` says what it would take).
    static std::unique_ptr<SoundEffect> Create(Mixer* device, const std::filesystem::path& name,
                                               int n, std::int64_t* held = nullptr,
                                               std::int64_t room = INT64_MAX,
                                               SampleRead when = SampleRead::kAtOnce);
    // True when a buffer was started. Looping needs exactly one buffer.
    static bool Play(SoundEffect* effect, bool looping);
    // Stops every buffer and sets it back to its start.
    static bool Stop(SoundEffect* effect);
    // The buffer the next play uses, or null when there is none to use.
    static Mixer::Buffer* FreeBuffer(SoundEffect* effect);
    // Reads the samples of a sound not read yet, as its first play would.
    static void ReadSamples(SoundEffect* effect);
};

}  // namespace orbelune
