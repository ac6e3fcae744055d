#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/Mixer.h"

namespace orbelune {

// The two chunks of a RIFF WAVE image that the game uses, as views into the image.
struct WaveChunks {
    std::span<const std::uint8_t> format;  // the "fmt " record, at least 14 bytes
    std::span<const std::uint8_t> data;    // the sample bytes, never empty
};

// Finds the first "fmt " and the first "data" chunk, in either order. Lengths that run past the
// image, and a RIFF length larger than the image, are cut at the image's end.
std::optional<WaveChunks> ParseWave(std::span<const std::uint8_t> image);

// A wave file read whole. The views below point into `bytes`; they are kept as offsets so that
// copies stay valid.
struct MappedWave {
    std::vector<std::uint8_t> bytes;
    std::size_t formatOffset = 0;
    std::size_t formatLength = 0;
    std::size_t dataOffset = 0;
    std::size_t dataLength = 0;
    // The format decoded when the mixer can play it (PCM 8/16-bit, mono/stereo); empty otherwise.
    std::optional<Mixer::PcmFormat> pcm;

    std::span<const std::uint8_t> Format() const {
        return std::span(bytes).subspan(formatOffset, formatLength);
    }
    std::span<const std::uint8_t> Data() const {
        return std::span(bytes).subspan(dataOffset, dataLength);
    }
};

// Files larger than this are not read.
inline constexpr std::uintmax_t kMaxWaveFileBytes = 64u * 1024 * 1024;

// Reads and parses a wave file; empty when it is missing, unreadable, too large or malformed.
std::optional<MappedWave> MapWaveFile(const std::filesystem::path& path);

// Waves embedded in the program under a name. The game embeds none, so this always fails.
std::optional<WaveChunks> FindWaveResource(std::string_view name);

}  // namespace orbelune
