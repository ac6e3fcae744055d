#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace orbelune {

// zlib's format (deflate with a checksum), so that bytes damaged on the way are told apart from
// a whole stream.
std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes);

// The bytes of a whole zlib stream, or nothing when it is not one (cut short, damaged, trailing
// bytes) or would expand past maxBytes: a small stream must not cost unbounded memory.
std::optional<std::vector<std::uint8_t>> Expand(std::span<const std::uint8_t> stream,
                                                std::size_t maxBytes);

}  // namespace orbelune
