#pragma once

#include "TempDir.h"

// Wave files built in code for the sound tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace orbelune::testing {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A wave format record: tag, channels, rate, bytes per second, block alignment, bits.
inline Bytes FormatRecord(int channels, int rate, int bits, int tag = 1) {
    Bytes b;
    Put16(b, static_cast<std::uint32_t>(tag));
    Put16(b, static_cast<std::uint32_t>(channels));
    Put32(b, static_cast<std::uint32_t>(rate));
    Put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<std::uint32_t>(channels * bits / 8));
    Put16(b, static_cast<std::uint32_t>(bits));
    return b;
}

// A chunk: tag, length (the content's unless `declared` says otherwise), content, pad byte when
// the content is odd and `pad` is set.
inline Bytes Chunk(const char* tag, const Bytes& content,
                   std::optional<std::uint32_t> declared = {}, bool pad = true) {
    Bytes b(tag, tag + 4);
    Put32(b, declared.value_or(static_cast<std::uint32_t>(content.size())));
    b.insert(b.end(), content.begin(), content.end());
    if (pad && content.size() % 2 == 1) {
        b.push_back(0);
    }
    return b;
}

// "RIFF", the length (the real one unless `declared` says otherwise), "WAVE", the chunks.
inline Bytes Riff(const std::vector<Bytes>& chunks, std::optional<std::uint32_t> declared = {}) {
    Bytes body{'W', 'A', 'V', 'E'};
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b{'R', 'I', 'F', 'F'};
    Put32(b, declared.value_or(static_cast<std::uint32_t>(body.size())));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// 16-bit samples as little-endian bytes.
inline Bytes Samples16(const std::vector<std::int16_t>& samples) {
    Bytes b;
    for (std::int16_t s : samples) {
        Put16(b, static_cast<std::uint16_t>(s));
    }
    return b;
}

// A 16-bit stereo wave whose frame i holds (i + 1, -(i + 1)): every position is recognisable.
inline Bytes RampWave(int frames, int rate = 44100) {
    std::vector<std::int16_t> s;
    for (int i = 0; i < frames; ++i) {
        s.push_back(static_cast<std::int16_t>(i + 1));
        s.push_back(static_cast<std::int16_t>(-(i + 1)));
    }
    return Riff({Chunk("fmt ", FormatRecord(2, rate, 16)), Chunk("data", Samples16(s))});
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

using TempDir = orbelune::test::TempDir;

}  // namespace orbelune::testing
