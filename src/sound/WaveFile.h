#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/SampleBlock.h"

namespace orbelune {

// The two chunks of a RIFF WAVE image that the game uses, as views into the image.
struct WaveChunks {
    std::span<const std::uint8_t> format;  // the "fmt " record, at least 14 bytes
    std::span<const std::uint8_t> data;    // the sample bytes, never empty
};

// Finds the first "fmt " and the first "data" chunk, in either order. Lengths that run past the
// image, and a RIFF length larger than the image, are cut at the image's end.
std::optional<WaveChunks> ParseWave(std::span<const std::uint8_t> image);

// What the sound limits read of a wave: how many sample bytes it holds and in which format.
struct WaveShape {
    std::size_t dataLength = 0;
    // The format decoded when the mixer can play it (PCM 8/16-bit, mono/stereo); empty otherwise.
    std::optional<Mixer::PcmFormat> pcm;
};

// A wave file read whole. The views
// below point into `bytes`; they are kept as offsets so that copies stay valid.
struct MappedWave : WaveShape {
    SampleBytes bytes;
    std::size_t formatOffset = 0;
    std::size_t formatLength = 0;
    std::size_t dataOffset = 0;

    std::span<const std::uint8_t> Format() const {
        return std::span(bytes).subspan(formatOffset, formatLength);
    }
    std::span<const std::uint8_t> Data() const {
        return std::span(bytes).subspan(dataOffset, dataLength);
    }
};

// Files larger than this are not read: a sound the game accepts holds at most 12 MiB of samples
// (kMaxSoundBytes), and reading a bigger file only to refuse it would cost its whole size.
inline constexpr std::uintmax_t kMaxWaveFileBytes = 16u * 1024 * 1024;

// What one sound may hold in memory: its sample bytes once (the effect keeps them to refill a lost
// buffer, and its buffers mix from them or convert them), plus the copy converted for mixing when
// they are not 16-bit at the mix rate already. 12 MiB holds three times the longest sound,
// 90 s, in the pack's format (16-bit mono at 22050 Hz), and 47 s of 16-bit stereo at 44.1 kHz with
// its converted copy. What the bank as a whole may hold is bounded too (kMaxBankSoundBytes).
inline constexpr std::int64_t kMaxSoundBytes = 12 * 1024 * 1024;

// `bytes` in binary megabytes, one decimal: "12.0 MB".
std::string Megabytes(std::int64_t bytes);

// The memory a wave's samples take once loaded for a mixer running at `mixRate`: the sample bytes,
// and the converted copy when the mixer cannot mix them as they are (an unplayable wave keeps
// only its bytes).
std::int64_t SoundBytes(const WaveShape& wave, int mixRate);

// Why the wave is too costly to load ("" when it is not): longer than Mixer::kMaxSeconds at
// `mixRate`, or holding more than kMaxSoundBytes.
std::string WaveCostRefusal(const WaveShape& wave, int mixRate);

// What is said of a wave whose format the mixer cannot play.
inline constexpr const char* kUnplayableWave =
    "a wave format the mixer cannot play (only PCM, 8 or 16-bit, mono or stereo)";

// Reads and parses a wave file; empty when it is missing, unreadable, too large or malformed, and
// then `why` (if given) says which.
std::optional<MappedWave> MapWaveFile(const std::filesystem::path& path,
                                      std::string* why = nullptr);

// A wave file's format record and where its samples lie, read from the chunk headers alone, so
// that a sound can be checked and accounted for at start-up and its samples read when first
// needed. It takes and refuses exactly the files MapWaveFile does, for the same reasons.
struct WaveLayout : WaveShape {
    std::vector<std::uint8_t> format;  // the "fmt " record
    std::uint64_t dataOffset = 0;      // where the samples start in the file
};
std::optional<WaveLayout> ProbeWaveFile(const std::filesystem::path& path,
                                        std::string* why = nullptr);

// The samples a layout places, read from the file straight into one block; null when the file
// no longer holds them, and then `why` (if given) says what went wrong.
std::shared_ptr<SampleBlock> ReadWaveSamples(const std::filesystem::path& path,
                                             const WaveLayout& layout, std::string* why = nullptr);

// Waves embedded in the program under a name. The game embeds none, so this always fails.
std::optional<WaveChunks> FindWaveResource(std::string_view name);

}  // namespace orbelune
