/*
 * Packs a replay file into text short enough to pass around as a link, and unpacks it again.
 * LinkText compresses the file and writes the bytes in base64url after a prefix; ReplayFromLink
 * finds that part, then undoes the two steps in reverse order. The result is the file's text and
 * not yet a checked replay: ReadReplay still has to accept it.
 */
#include "app/ReplayLink.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "app/Replay.h"
#include "platform/files/Deflate.h"

namespace orbelune {

namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kPrefix = "r=";

std::string Base64Url(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Three bytes make 24 bits and so four letters. A last group of n bytes is filled up with
        // zero bits and written as n + 1 letters: the single byte 255 gives the values 63 and 48,
        // "_w".
        const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t v = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            v = v << 8 | (k < n ? bytes[i + k] : 0u);
        }
        for (std::size_t k = 0; k <= n; ++k) {
            text += kAlphabet[(v >> (18 - 6 * k)) & 63];
        }
    }
    return text;  // no padding: the address does not need it
}

// Base64url, or plain base64 as some programs turn it back into; padding is ignored.
std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text) {
    std::array<int, 256> value{};
    // -1 marks characters outside the alphabet, since 0 is the value of 'A'.
    value.fill(-1);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        value[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    value['+'] = 62;
    value['/'] = 63;
    while (!text.empty() && text.back() == '=') {
        text.remove_suffix(1);
    }
    // One letter left over holds 6 bits, too few for a byte, so the text must have been cut.
    if (text.size() % 4 == 1) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3 + 2);
    std::uint32_t bits = 0;
    int held = 0;
    for (const char c : text) {
        const int v = value[static_cast<unsigned char>(c)];
        if (v < 0) {
            return std::nullopt;
        }
        // Old bits may run off the top, because only the lowest `held` bits are still to be used.
        // For "_w" the values 63 and 48 make 4080 with 12 bits held; shifted down by 4 that is
        // 255, and the 4 filler bits left at the end are dropped.
        bits = bits << 6 | static_cast<std::uint32_t>(v);
        held += 6;
        if (held >= 8) {
            held -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> held));
        }
    }
    return bytes;
}

// The "r=..." part: the whole text, or the part of an address after its '#'.
std::string_view LinkPart(std::string_view text) {
    // The trailing white space goes first, as a pasted or piped link often ends in a line break
    // that FromBase64 would refuse. The result is a view into the caller's text.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) {
        text.remove_suffix(1);
    }
    if (const std::size_t hash = text.rfind('#'); hash != std::string_view::npos) {
        text.remove_prefix(hash + 1);
    }
    return text;
}

}  // namespace

std::string LinkText(std::string_view replayFile) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(replayFile.data());
    return std::string(kPrefix) + Base64Url(Compress({bytes, replayFile.size()}));
}

bool IsReplayLink(std::string_view text) {
    // Looks at the prefix only; a damaged link still counts as one, and ReplayFromLink then says
    // what is wrong.
    return LinkPart(text).starts_with(kPrefix);
}

std::optional<std::string> ReplayFromLink(std::string_view text, std::string* why) {
    const std::string_view part = LinkPart(text);
    // Gives the reason only to a caller that asked for one; `why` may be null.
    const auto fail = [why](const char* reason) -> std::optional<std::string> {
        if (why != nullptr) {
            *why = reason;
        }
        return std::nullopt;
    };
    if (!part.starts_with(kPrefix)) {
        return fail("not a replay link (no r= after the '#')");
    }
    // Tested before decoding, so an oversized text costs no memory for its bytes.
    if (part.size() > kMaxReplayBytes) {
        return fail("a replay link longer than any replay");
    }
    const auto packed = FromBase64(part.substr(kPrefix.size()));
    if (!packed) {
        return fail("a damaged replay link (a character that is not base64url, or cut short)");
    }
    // The limit is passed on here as well, because a short link can expand to far more than its
    // own length.
    const auto file = Expand(*packed, kMaxReplayBytes);
    if (!file) {
        return fail("a damaged replay link (its compressed bytes are cut short or changed)");
    }
    return std::string(file->begin(), file->end());
}

}  // namespace orbelune
