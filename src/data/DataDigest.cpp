/*
 * Boils the data files that shape play down to one 64-bit number. DigestGameData runs one hash
 * over the whole list; AddFile hashes each file's bytes in a second hash and feeds only the size
 * and that result into the first. Order counts: the same pieces added in another order give
 * another digest.
 */
#include "data/DataDigest.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "data/GameFiles.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileProbe.h"

namespace orbelune {

namespace {

constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
constexpr std::uint64_t kPrime = 1099511628211ull;

class Fnv1a {
public:
    void Add(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            hash_ = (hash_ ^ p[i]) * kPrime;
        }
    }
    // Shifts take the low byte first, so the digest does not depend on the machine's byte order.
    void AddNumber(std::uint64_t v) {
        std::array<unsigned char, 8> bytes{};
        for (int i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(v >> (8 * i));
        }
        Add(bytes.data(), bytes.size());
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = kOffsetBasis;
};

bool ShapesPlay(FileKind kind) {
    return kind != FileKind::kWave && kind != FileKind::kDemo;
}

// A file's size and bytes, or the mark of one that cannot be read.
void AddFile(Fnv1a& digest, const std::filesystem::path& file) {
    // Keeps an unreadable file apart from an empty one, which adds size 0 and then kOffsetBasis.
    constexpr std::uint64_t kNoFile = ~0ull;
    std::ifstream in;
    std::string why;
    if (StatFile(file).kind != FileProbe::kReadable || !OpenToRead(file, in, why)) {
        digest.AddNumber(kNoFile);
        return;
    }
    std::array<char, 64 * 1024> buffer{};
    std::uint64_t size = 0;
    Fnv1a bytes;
    // The last, partly filled block makes read fail, yet gcount() still holds its length; without
    // that test its bytes would be lost.
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
        const auto n = static_cast<std::size_t>(in.gcount());
        bytes.Add(buffer.data(), n);
        size += n;
    }
    digest.AddNumber(size);
    digest.AddNumber(bytes.Value());
}

}  // namespace

std::uint64_t DigestGameData(const DataPaths& paths) {
    Fnv1a digest;
    for (const GameFile& file : GameFiles()) {
        if (!ShapesPlay(file.kind)) {
            continue;
        }
        digest.Add(file.name.data(), file.name.size());
        digest.Add("", 1);
        AddFile(digest, paths.Resolve(file.name));
    }
    return digest.Value();
}

std::string DigestText(std::uint64_t digest) {
    // 16 digits and the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
    return text;
}

}  // namespace orbelune
