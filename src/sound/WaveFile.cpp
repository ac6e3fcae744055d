#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/files/ByteOrder.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

bool TagIs(std::span<const std::uint8_t> b, std::uint64_t at, const char (&tag)[5]) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

std::optional<MappedWave> Refuse(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
    return std::nullopt;
}

}  // namespace

std::string Megabytes(std::int64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024 * 1024));
    return text;
}

std::optional<WaveChunks> ParseWave(std::span<const std::uint8_t> image) {
    const std::uint64_t size = image.size();
    if (size < 12 || !TagIs(image, 0, "RIFF") || !TagIs(image, 8, "WAVE")) {
        return std::nullopt;
    }
    // The RIFF length may claim more than the file holds; the file's end wins.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{Le32(image, 4)} + 8, size);
    std::span<const std::uint8_t> format;
    std::span<const std::uint8_t> data;
    std::uint64_t at = 12;
    while (at < end && at + 8 <= size) {
        const std::uint64_t declared = Le32(image, at + 4);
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

namespace {

std::uint32_t DataBytes(const MappedWave& wave) {
    return static_cast<std::uint32_t>(std::min<std::size_t>(wave.dataLength, UINT32_MAX));
}

}  // namespace

std::int64_t SoundBytes(const MappedWave& wave, int mixRate) {
    const std::uint32_t bytes = DataBytes(wave);
    if (!wave.pcm || Mixer::MixesAsTheyAre(*wave.pcm, bytes, mixRate)) {
        return bytes;
    }
    const std::int64_t mixed =
        Mixer::DeviceFrames(*wave.pcm, bytes, mixRate) * wave.pcm->channels * 2;
    return static_cast<std::int64_t>(bytes) + mixed;
}

std::string WaveCostRefusal(const MappedWave& wave, int mixRate) {
    if (wave.pcm) {
        const std::int64_t frames = Mixer::DeviceFrames(*wave.pcm, DataBytes(wave), mixRate);
        if (frames > Mixer::kMaxSeconds * mixRate) {
            return std::to_string(frames / mixRate) + " s long; a sound may last " +
                   std::to_string(Mixer::kMaxSeconds) + " s";
        }
    }
    const std::int64_t held = SoundBytes(wave, mixRate);
    if (held > kMaxSoundBytes) {
        return "would take " + Megabytes(held) + " once loaded; a sound may take " +
               Megabytes(kMaxSoundBytes) + " (47 s of 16-bit stereo at 44.1 kHz)";
    }
    return "";
}

std::optional<MappedWave> MapWaveFile(const std::filesystem::path& path, std::string* why) {
    WholeFile file = ReadWholeFile(path, kMaxWaveFileBytes);
    if (file.status == WholeFile::kTooLarge) {
        return Refuse(why, "larger than " + Megabytes(kMaxWaveFileBytes));
    }
    if (file.status != WholeFile::kRead) {
        return Refuse(why, file.why);
    }
    MappedWave wave;
    wave.bytes = std::move(file.bytes);
    const std::optional<WaveChunks> chunks = ParseWave(wave.bytes);
    if (!chunks) {
        return Refuse(why, "not a RIFF WAVE file with a \"fmt \" and a \"data\" chunk");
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
