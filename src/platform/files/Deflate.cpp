/*
 * Packs and unpacks zlib streams in memory. Compress works in one call into a buffer of worst-case
 * size, while Expand offers all its input at once and enlarges the output in steps until the
 * stream ends or the limit is passed.
 */
#include "platform/files/Deflate.h"

#include <zlib.h>

#include <algorithm>

namespace orbelune {

std::vector<std::uint8_t> Compress(std::span<const std::uint8_t> bytes) {
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        return {};
    }
    out.resize(size);
    return out;
}

std::optional<std::vector<std::uint8_t>> Expand(std::span<const std::uint8_t> stream,
                                                std::size_t maxBytes) {
    z_stream z{};
    // The size is tested before inflateInit, so refusing a stream here leaves no inflate state to
    // free.
    if (stream.size() > (1u << 30) || inflateInit(&z) != Z_OK) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    // Grown as the stream fills it, never past the limit (plus one byte to see it crossed).
    constexpr std::size_t kStep = 64 * 1024;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = static_cast<uInt>(stream.size());
    int status = Z_OK;
    while (status == Z_OK) {
        const std::size_t done = out.size() - z.avail_out;
        if (z.avail_out == 0) {
            if (out.size() > maxBytes) {
                break;
            }
            // With maxBytes 100000 the buffer goes 0, 65536, 100001; filling that last byte proves
            // the limit crossed.
            const std::size_t grown = std::min(out.size() + kStep, maxBytes + 1);
            out.resize(grown);
            // resize may move the buffer, so the write position is set again from the count.
            z.next_out = out.data() + done;
            z.avail_out = static_cast<uInt>(grown - done);
        }
        status = inflate(&z, Z_NO_FLUSH);
        if (status == Z_BUF_ERROR && z.avail_out != 0) {
            break;  // the input ended before the stream did
        }
        // No output room left is no failure: going back to Z_OK lets the next turn grow the
        // buffer.
        if (status == Z_BUF_ERROR) {
            status = Z_OK;
        }
    }
    const std::size_t written = out.size() - z.avail_out;
    const bool whole = status == Z_STREAM_END && z.avail_in == 0 && written <= maxBytes;
    inflateEnd(&z);
    if (!whole) {
        return std::nullopt;
    }
    out.resize(written);
    return out;
}

}  // namespace orbelune
