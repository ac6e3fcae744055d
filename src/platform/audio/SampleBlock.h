#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

namespace orbelune {

// A sound's sample bytes in one block. The bytes
// lie in 16-bit words, so bytes already in the mixer's format (16-bit signed, little-endian) are
// mixed where they lie. Once made a block is shared read-only (`shared_ptr<const SampleBlock>`):
// a sound and the mixer buffers made from it hold its bytes once between them.
class SampleBlock {
public:
    // `bytes` zero bytes.
    explicit SampleBlock(std::size_t bytes) : words_((bytes + 1) / 2), size_(bytes) {}
    explicit SampleBlock(std::span<const std::uint8_t> bytes) : SampleBlock(bytes.size()) {
        if (size_ > 0) {
            std::memcpy(words_.data(), bytes.data(), size_);
        }
    }

    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(words_.data()), size_};
    }
    std::span<std::uint8_t> Bytes() {
        return {reinterpret_cast<std::uint8_t*>(words_.data()), size_};
    }
    // The bytes read as 16-bit samples of the machine's order; an odd last byte is left out.
    std::span<const std::int16_t> Samples() const { return {words_.data(), size_ / 2}; }
    std::size_t Size() const { return size_; }

private:
    std::vector<std::int16_t> words_;
    std::size_t size_;
};

}  // namespace orbelune
