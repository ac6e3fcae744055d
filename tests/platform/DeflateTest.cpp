/*
 * Checks that Compress and Expand undo each other, and that Expand gives nothing for a damaged
 * stream or one that outgrows the caller's limit. The limit counts expanded bytes and may be met
 * exactly.
 */
#include "platform/files/Deflate.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelune {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Text(const std::string& s) {
    return {s.begin(), s.end()};
}

TEST(DeflateTest, WhatIsCompressedExpandsToTheSameBytes) {
    std::string moves;
    // 5000 moves of 8 characters make 40000 bytes that repeat every 7 moves, so packing to under a
    // tenth is a modest demand.
    for (int i = 0; i < 5000; ++i) {
        moves += "A12J" + std::to_string(i % 7) + "M13";
    }
    // The empty input must still pack to a stream of some bytes, and it expands under a limit of
    // 0.
    for (const Bytes& bytes : {Bytes{}, Text("orbelune replay 1\n"), Text(moves)}) {
        const Bytes packed = Compress(bytes);
        ASSERT_FALSE(packed.empty());
        const auto back = Expand(packed, bytes.size());
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, bytes);
    }
    EXPECT_LT(Compress(Text(moves)).size(), moves.size() / 10);
}

TEST(DeflateTest, ADamagedStreamOrOneThatWouldExpandPastTheLimitGivesNothing) {
    const Bytes bytes = Text(std::string(10000, 'A') + "orbelune" + std::string(10000, 'M'));
    const Bytes packed = Compress(bytes);
    // The checksum at its end tells changed bytes from the ones compressed.
    Bytes changed = packed;
    changed.back() ^= 0x10;
    Bytes trailing = packed;
    trailing.push_back(0);
    // Ten million zeros fit in a few kilobytes.
    const Bytes bomb = Compress(Bytes(10'000'000, 0));
    struct Case {
        const char* name;
        Bytes stream;
        std::size_t limit;
    };
    // Cutting 5 bytes takes the 4-byte checksum and the last byte of data before it.
    const Case cases[] = {
        {"empty", {}, 1000},
        {"not zlib", Text("r=not a stream"), 1000},
        {"cut short", Bytes(packed.begin(), packed.begin() + static_cast<long>(packed.size() - 5)),
         bytes.size()},
        {"its checksum changed", changed, bytes.size()},
        {"bytes after its end", trailing, bytes.size()},
        {"one byte past the limit", packed, bytes.size() - 1},
        {"a stream that expands a thousandfold", bomb, 1'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Expand(c.stream, c.limit).has_value());
    }
    // The undamaged stream passes at 20008 bytes, so the refusal at 20007 above is due to the
    // limit alone.
    EXPECT_TRUE(Expand(packed, bytes.size()).has_value()) << "exactly the limit";
}

}  // namespace
}  // namespace orbelune
