#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "platform/audio/SampleBlock.h"

namespace orbelune {

// A sound's samples: as a wave file holds them, and as the device takes them.
using SampleBytes = std::vector<std::uint8_t>;
using DeviceSamples = std::vector<std::int16_t>;

// Software mixer behind the game's sound buffers. Each buffer holds its samples in the wave's own
// format (what Lock/Unlock exposes) and, unless they are 16-bit at the mixer's rate already, a
// copy converted to that (mono or stereo as the wave is), which Mix reads into the stereo output.
// Every operation takes the mixer's lock, so the audio callback thread may call Mix while the game
// thread plays and stops buffers.
class Mixer {
public:
    // The rate of the game's own sounds: they mix without resampling, and SDL resamples the output
    // for the hardware as it plays.
    static constexpr int kDefaultRate = 22050;
    // Longest buffer accepted, in seconds at the mixer's rate: guards the converted copy against
    // a small wave of a low rate that would grow large once converted.
    // Ninety seconds hold a stage's music before it repeats.
    static constexpr std::int64_t kMaxSeconds = 90;

    // Buffer status bits, as the game reads them.
    enum Status : std::uint32_t { kPlaying = 1, kLost = 2, kLooping = 4 };

    // A PCM wave format the mixer can play.
    struct PcmFormat {
        int channels = 0;    // 1 or 2
        int rate = 0;        // frames per second
        int bits = 0;        // 8 (unsigned) or 16 (signed)
        int frameBytes = 0;  // channels * bits / 8
        friend bool operator==(const PcmFormat&, const PcmFormat&) = default;
    };

    // The one or two parts of a locked byte range (the second when the range wraps around).
    struct Locked {
        std::uint8_t* part1 = nullptr;
        std::uint32_t size1 = 0;
        std::uint8_t* part2 = nullptr;
        std::uint32_t size2 = 0;
    };

    class Buffer;

    explicit Mixer(int deviceRate = kDefaultRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    virtual ~Mixer();

    // Reads a wave format record (at least 14 bytes: tag, channels, rate, bytes per second, block
    // alignment, then bits per sample when present). Only PCM 8-bit and 16-bit, mono or stereo,
    // with a rate the device accepts is accepted; an extensible record counts as PCM when its
    // sub-format is PCM.
    static std::optional<PcmFormat> DecodeFormat(std::span<const std::uint8_t> record);
    // Frames at `deviceRate` that `bytes` of samples in `format` become.
    static std::int64_t DeviceFrames(const PcmFormat& format, std::uint32_t bytes, int deviceRate);
    // True when `bytes` of samples in `format` are what Mix reads at `deviceRate` (16-bit at that
    // rate, whole frames): a buffer then mixes them where they lie, with no converted copy.
    static bool MixesAsTheyAre(const PcmFormat& format, std::uint32_t bytes, int deviceRate);

    // A silent, stopped buffer of `bytes` bytes in the given format; null when the format is not
    // playable, the size is 0 or the sound would be longer than kMaxSeconds.
    Buffer* CreateBuffer(std::span<const std::uint8_t> formatRecord, std::uint32_t bytes);
    // A second buffer sharing the samples of `original`, with its own position and status.
    Buffer* Duplicate(Buffer* original);
    void Release(Buffer* buffer);

    // Writes `frames` stereo frames (interleaved, clamped) and advances every playing buffer:
    // a buffer played once stops at its end and goes back to 0, a looping one wraps.
    void Mix(std::int16_t* out, int frames);

    // While muted Mix writes silence but the buffers keep moving.
    void SetMuted(bool muted);
    bool Muted() const;
    // While held every buffer stands where it is, neither mixed nor moved, except those that
    // play through a hold (a paused game's sounds wait; its pause menu's tick is heard).
    void SetHeld(bool held);

    // Marks every buffer lost, as a sound device does when it is taken away: the buffer stops,
    // its samples are gone, and it refuses to play or lock until restored and refilled.
    void LoseAll();

    int DeviceRate() const { return deviceRate_; }

private:
    friend class Buffer;

    const int deviceRate_;
    mutable std::mutex mutex_;
    bool muted_ = false;
    bool held_ = false;
    std::vector<std::unique_ptr<Buffer>> buffers_;
    std::vector<std::int32_t> accumulator_;
};

// One sound buffer of the mixer. Positions are given in bytes of the wave's own format.
class Mixer::Buffer {
public:
    Buffer(Mixer& mixer, PcmFormat format, std::uint32_t bytes);
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    virtual ~Buffer() = default;

    // Starts (or keeps) playing from the current position; false when the buffer is lost.
    bool Play(bool looping);
    void Stop();
    void SetPosition(std::uint32_t byte);
    std::uint32_t Position() const;
    std::uint32_t Status() const;
    // Clears the lost state; the samples must be filled again.
    bool Restore();
    // Locks `bytes` bytes from `offset` for writing; false when lost or out of range. The parts
    // lie in a copy of the buffer's bytes, so bytes the buffer shares are never written.
    bool Lock(std::uint32_t offset, std::uint32_t bytes, Locked* out);
    // Ends a lock; the written samples are converted for the device here.
    bool Unlock(const Locked& locked);
    // Takes `wave` (exactly Size() bytes in the buffer's format) as the buffer's samples without
    // copying them; they are only read, so whoever made them may keep and share them. False when
    // lost, locked, of another size, or when they cannot be converted (the buffer is then silent).
    bool Fill(std::shared_ptr<const SampleBlock> wave);

    // Loudness in percent of the wave's own (0..100); 100 mixes the samples unchanged.
    void SetVolume(int percent);
    // Mixed and moved while the mixer is held, too.
    void PlayThroughHold(bool through);

    std::uint32_t Size() const { return bytes_; }
    const PcmFormat& Format() const { return format_; }

private:
    friend class Mixer;

    // Samples shared by a buffer and its duplicates.
    // A mono sound stays mono at the device rate (half the memory); Mix sends it to both sides.
    struct Samples {
        // The bytes last filled, in the wave's format; null while silent (made, or lost). Never
        // written: the sound that filled them may share them.
        std::shared_ptr<const SampleBlock> wave;
        // 16-bit at the device rate, the wave's own channels; empty when `wave` is that already.
        DeviceSamples converted;
        const std::int16_t* mixed = nullptr;  // what Mix reads; null while silent
        std::int64_t frames = 0;              // at the device rate
        int channels = 2;
    };

    std::int64_t Frames() const { return samples_->frames; }
    bool MixesAsTheyAre() const;
    // Makes `wave` the samples of this buffer and its duplicates (see Fill).
    bool Take(std::shared_ptr<const SampleBlock> wave);

    Mixer& mixer_;
    PcmFormat format_;
    std::uint32_t bytes_;
    std::shared_ptr<Samples> samples_;
    std::shared_ptr<SampleBlock> writing_;  // the copy a lock writes into, until Unlock
    std::int64_t frame_ = 0;                // play position in device frames
    bool playing_ = false;
    bool looping_ = false;
    bool lost_ = false;
    bool locked_ = false;
    bool throughHold_ = false;
    int volume_ = 100;
};

}  // namespace orbelune
