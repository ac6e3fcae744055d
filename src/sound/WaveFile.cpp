#include "sound/WaveFile.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <system_error>

namespace orbelune {

namespace {

std::uint32_t Read32(std::span<const std::uint8_t> b, std::uint64_t at) {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

bool TagIs(std::span<const std::uint8_t> b, std::uint64_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

std::optional<WaveChunks> ParseWave(std::span<const std::uint8_t> image) {
    const std::uint64_t size = image.size();
    if (size < 12 || !TagIs(image, 0, "RIFF") || !TagIs(image, 8, "WAVE")) {
        return std::nullopt;
    }
    // The RIFF length may claim more than the file holds; the file's end wins.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{Read32(image, 4)} + 8, size);
    std::span<const std::uint8_t> format;
    std::span<const std::uint8_t> data;
    std::uint64_t at = 12;
    while (at < end && at + 8 <= size) {
        const std::uint64_t declared = Read32(image, at + 4);
        const std::uint64_t start = at + 8;
        const std::uint64_t length = std::min(declared, size - start);
        if (format.empty() && TagIs(image, at, "fmt ")) {
            if (length < 14) {
                return std::nullopt;
            }
            format = image.subspan(start, length);
            if (!data.empty()) {
                return WaveChunks{format, data};
            }
        } else if (data.empty() && TagIs(image, at, "data")) {
            data = image.subspan(start, length);
            if (!format.empty() && !data.empty()) {
                return WaveChunks{format, data};
            }
        }
        at = start + declared + (declared & 1);
    }
    return std::nullopt;
}

std::optional<MappedWave> MapWaveFile(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxWaveFileBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    MappedWave wave;
    wave.bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(wave.bytes.data()), static_cast<std::streamsize>(size));
    // A file that shrank while being read keeps only what was there.
    wave.bytes.resize(static_cast<std::size_t>(in.gcount()));
    const std::optional<WaveChunks> chunks = ParseWave(wave.bytes);
    if (!chunks) {
        return std::nullopt;
    }
    wave.formatOffset = static_cast<std::size_t>(chunks->format.data() - wave.bytes.data());
    wave.formatLength = chunks->format.size();
    wave.dataOffset = static_cast<std::size_t>(chunks->data.data() - wave.bytes.data());
    wave.dataLength = chunks->data.size();
    wave.pcm = Mixer::DecodeFormat(chunks->format);
    return wave;
}

std::optional<WaveChunks> FindWaveResource(std::string_view /*name*/) {
    return std::nullopt;
}

}  // namespace orbelune
