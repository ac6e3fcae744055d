/*
 * Finds the format record and the samples of a RIFF WAVE, works out what they cost in memory and
 * reads the samples in. A single chunk walk, FindChunks, serves both routes: MapWaveFile runs it
 * over a file already in memory, ProbeWaveFile over one read through a small window. ProbeWaveFile
 * keeps only the format record and the samples' place, so the cost functions can judge a sound
 * before its samples are read. ReadWaveSamples later opens the file again and trusts that place
 * without a second walk. A refusal comes back as an empty result, with the reason in `why` when
 * the caller passed one.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/files/ByteOrder.h"
#include "platform/files/FileProbe.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

// The tag's array size of 5 counts the literal's terminator, which is not compared. `b` must have
// four readable bytes.
bool TagIs(const std::uint8_t* b, const char (&tag)[5]) {
    return std::memcmp(b, tag, 4) == 0;
}

// `Wave` appears only in the return type, so each caller has to name it.
template <class Wave>
std::optional<Wave> Refuse(std::string* why, std::string text) {
    if (why != nullptr) {
        *why = std::move(text);
    }
    return std::nullopt;
}

constexpr const char* kNotAWave = "not a RIFF WAVE file with a \"fmt \" and a \"data\" chunk";

// Where the first "fmt " and the first "data" chunk with samples lie in a RIFF WAVE image of
// `size` bytes.
struct ChunkPlaces {
    std::uint64_t formatAt = 0;
    std::uint64_t formatLength = 0;
    std::uint64_t dataAt = 0;
    std::uint64_t dataLength = 0;
};

// One walk for an image in memory and for a file read header by header: `read(at, out, n)`
// copies the n bytes at `at` (never past `size`) and says whether it could.
template <class ReadAt>
std::optional<ChunkPlaces> FindChunks(std::uint64_t size, ReadAt&& read) {
    std::uint8_t riff[12];
    // The size test comes first because `read` must not be asked for bytes past `size`; the reader
    // in ParseWave does no check of its own.
    if (size < 12 || !read(0, riff, 12) || !TagIs(riff, "RIFF") || !TagIs(riff + 8, "WAVE")) {
        return std::nullopt;
    }
    // The RIFF length may claim more than the file holds; the file's end wins.
    const std::uint64_t end = std::min<std::uint64_t>(std::uint64_t{Le32(riff, 4)} + 8, size);
    ChunkPlaces places;
    std::uint64_t at = 12;
    // The walk stops at the RIFF's end, and also where fewer than 8 bytes remain for a chunk
    // header. The sums are 64-bit, so a 32-bit chunk length cannot wrap them.
    while (at < end && at + 8 <= size) {
        std::uint8_t header[8];
        if (!read(at, header, 8)) {
            return std::nullopt;
        }
        const std::uint64_t declared = Le32(header, 4);
        const std::uint64_t start = at + 8;
        // The loop condition keeps `start` within `size`, so the subtraction cannot go below zero.
        // In a 500-byte file, a chunk starting at 44 that declares 1000 bytes gets 456.
        const std::uint64_t length = std::min(declared, size - start);
        if (places.formatLength == 0 && TagIs(header, "fmt ")) {
            // A first "fmt " record that is too short refuses the whole wave; no later one is
            // tried.
            if (length < 14) {
                return std::nullopt;
            }
            places.formatAt = start;
            places.formatLength = length;
            if (places.dataLength != 0) {
                return places;
            }
        } else if (places.dataLength == 0 && TagIs(header, "data")) {
            places.dataAt = start;
            // An empty chunk leaves the length at 0, which also means "not found", so a later
            // \"data\" chunk can still be taken.
            places.dataLength = length;
            if (places.formatLength != 0 && places.dataLength != 0) {
                return places;
            }
        }
        // Steps by the declared length, not the cut one, plus the pad byte after an odd length:
        // start 20 and length 5 lead to 26. A length running past the file thus ends the loop.
        at = start + declared + (declared & 1);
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
    const std::optional<ChunkPlaces> places =
        FindChunks(image.size(), [image](std::uint64_t at, std::uint8_t* out, std::size_t n) {
            // Copies unchecked, relying on FindChunks to stay within the image.
            std::memcpy(out, image.data() + at, n);
            return true;
        });
    if (!places) {
        return std::nullopt;
    }
    // Both views point into the caller's image and are valid only as long as it is.
    return WaveChunks{image.subspan(places->formatAt, places->formatLength),
                      image.subspan(places->dataAt, places->dataLength)};
}

namespace {

std::uint32_t DataBytes(const WaveShape& wave) {
    // Caps instead of truncating: a length of 2^32 + 10 counts as 4294967295, not as 10.
    return static_cast<std::uint32_t>(std::min<std::size_t>(wave.dataLength, UINT32_MAX));
}

}  // namespace

std::int64_t SoundBytes(const WaveShape& wave, int mixRate) {
    const std::uint32_t bytes = DataBytes(wave);
    if (!wave.pcm || Mixer::MixesAsTheyAre(*wave.pcm, bytes, mixRate)) {
        return bytes;
    }
    // Two bytes for each converted 16-bit sample. If one second of 8-bit mono at 22050 Hz becomes
    // 44100 frames, the copy takes 88200 bytes and the sound 110250 with its original.
    const std::int64_t mixed =
        Mixer::DeviceFrames(*wave.pcm, bytes, mixRate) * wave.pcm->channels * 2;
    return static_cast<std::int64_t>(bytes) + mixed;
}

std::string WaveCostRefusal(const WaveShape& wave, int mixRate) {
    if (wave.pcm) {
        const std::int64_t frames = Mixer::DeviceFrames(*wave.pcm, DataBytes(wave), mixRate);
        if (frames > Mixer::kMaxSeconds * mixRate) {
            return std::to_string(frames / mixRate) + " s long; a sound may last " +
                   std::to_string(Mixer::kMaxSeconds) + " s";
        }
    }
    const std::int64_t held = SoundBytes(wave, mixRate);
    // The 47 s in the message fits a mix rate of 22050: 8290800 bytes plus a copy of 4145400 make
    // 12436200, under the limit of 12582912, while 48 s would make 12700800.
    if (held > kMaxSoundBytes) {
        return "would take " + Megabytes(held) + " once loaded; a sound may take " +
               Megabytes(kMaxSoundBytes) + " (47 s of 16-bit stereo at 44.1 kHz)";
    }
    return "";
}

namespace {

// Opens a wave file after the checks every wave file passes: there, readable, and no larger than
// kMaxWaveFileBytes. Empty, with `why` set, when it fails one.
std::optional<std::uintmax_t> OpenWaveFile(const std::filesystem::path& path, std::ifstream& in,
                                           std::string* why) {
    const FileProbe probe = StatFile(path);
    if (probe.kind == FileProbe::kMissing) {
        return Refuse<std::uintmax_t>(why, "missing");
    }
    if (probe.kind == FileProbe::kUnreadable) {
        return Refuse<std::uintmax_t>(why, "unreadable: " + probe.why);
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > kMaxWaveFileBytes) {
        return Refuse<std::uintmax_t>(why, "larger than " + Megabytes(kMaxWaveFileBytes));
    }
    std::string reason;
    if (!OpenToRead(path, in, reason)) {
        return Refuse<std::uintmax_t>(why, "unreadable: " + reason);
    }
    // ProbeWaveFile hands this size to FindChunks as the bound of its walk.
    return size;
}

// A file read at given places through a window of its bytes: walking a file of many small chunks
// costs a read per window, not per chunk.
class WindowedFile {
public:
    explicit WindowedFile(std::ifstream& in) : in_(in) {}

    bool Read(std::uint64_t at, std::uint8_t* out, std::size_t n) {
        // The whole range must lie in the window. With bytes 0 to 65535 loaded, an 8-byte header
        // at 65532 loads a new window starting there. The window starts empty, so the first read
        // loads it.
        if (at < windowAt_ || at + n > windowAt_ + window_.size()) {
            // A request larger than the window goes straight to the file and leaves the window as
            // it was.
            if (n > kWindow) {
                return ReadFile(at, out, n) == n;
            }
            window_.resize(kWindow);
            // Shrinks the window to the bytes that arrived. Near the file's end a short window is
            // normal; the read fails only if it holds fewer than `n`.
            window_.resize(ReadFile(at, window_.data(), kWindow));
            windowAt_ = at;
            if (n > window_.size()) {
                return false;
            }
        }
        std::memcpy(out, window_.data() + (at - windowAt_), n);
        return true;
    }

private:
    static constexpr std::size_t kWindow = 64 * 1024;

    std::size_t ReadFile(std::uint64_t at, std::uint8_t* out, std::size_t n) {
        // A read that met the end of the file leaves the stream failed, and without this later
        // reads would fail too.
        in_.clear();
        in_.seekg(static_cast<std::streamoff>(at));
        in_.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<std::size_t>(in_.gcount());
    }

    std::ifstream& in_;
    std::vector<std::uint8_t> window_;
    std::uint64_t windowAt_ = 0;
};

}  // namespace

std::optional<MappedWave> MapWaveFile(const std::filesystem::path& path, std::string* why) {
    WholeFile file = ReadWholeFile(path, kMaxWaveFileBytes);
    if (file.status == WholeFile::kTooLarge) {
        return Refuse<MappedWave>(why, "larger than " + Megabytes(kMaxWaveFileBytes));
    }
    if (file.status != WholeFile::kRead) {
        return Refuse<MappedWave>(why, file.why);
    }
    MappedWave wave;
    wave.bytes = std::move(file.bytes);
    const std::optional<WaveChunks> chunks = ParseWave(wave.bytes);
    if (!chunks) {
        return Refuse<MappedWave>(why, kNotAWave);
    }
    // The views are turned into offsets from `wave.bytes`, so the bytes have to be moved in before
    // ParseWave runs.
    wave.formatOffset = static_cast<std::size_t>(chunks->format.data() - wave.bytes.data());
    wave.formatLength = chunks->format.size();
    wave.dataOffset = static_cast<std::size_t>(chunks->data.data() - wave.bytes.data());
    wave.dataLength = chunks->data.size();
    wave.pcm = Mixer::DecodeFormat(chunks->format);
    return wave;
}

std::optional<WaveLayout> ProbeWaveFile(const std::filesystem::path& path, std::string* why) {
    std::ifstream in;
    const std::optional<std::uintmax_t> size = OpenWaveFile(path, in, why);
    if (!size) {
        return std::nullopt;
    }
    WindowedFile file(in);
    auto read = [&file](std::uint64_t at, std::uint8_t* out, std::size_t n) {
        return file.Read(at, out, n);
    };
    const std::optional<ChunkPlaces> places = FindChunks(*size, read);
    WaveLayout layout;
    if (places) {
        layout.format.resize(static_cast<std::size_t>(places->formatLength));
    }
    // `places` is tested before it is used, and the format vector already has its full size when
    // the read fills it.
    if (!places || !read(places->formatAt, layout.format.data(), layout.format.size())) {
        return Refuse<WaveLayout>(why, kNotAWave);
    }
    layout.dataOffset = places->dataAt;
    layout.dataLength = static_cast<std::size_t>(places->dataLength);
    // An undecodable format leaves `pcm` empty but is no refusal here; LoadWave does the warning.
    layout.pcm = Mixer::DecodeFormat(layout.format);
    return layout;
}

std::shared_ptr<SampleBlock> ReadWaveSamples(const std::filesystem::path& path,
                                             const WaveLayout& layout, std::string* why) {
    std::ifstream in;
    std::string reason;
    if (!OpenToRead(path, in, reason)) {
        if (why != nullptr) {
            *why = "unreadable: " + reason;
        }
        return nullptr;
    }
    auto samples = std::make_shared<SampleBlock>(layout.dataLength);
    in.seekg(static_cast<std::streamoff>(layout.dataOffset));
    in.read(reinterpret_cast<char*>(samples->Bytes().data()),
            static_cast<std::streamsize>(layout.dataLength));
    // A failed seek and a short read both show as a low count, so the block is returned full or
    // not at all.
    if (static_cast<std::size_t>(in.gcount()) != layout.dataLength) {
        if (why != nullptr) {
            *why = "cut short since the game started";
        }
        return nullptr;
    }
    return samples;
}

// Being always empty, this sends LocateLayout to ProbeWaveFile for every name.
std::optional<WaveChunks> FindWaveResource(std::string_view /*name*/) {
    return std::nullopt;
}

}  // namespace orbelune
