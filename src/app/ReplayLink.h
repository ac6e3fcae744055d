#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbelune {

// A replay as text for the page's address, after its '#': "r=" and the replay file compressed
// (zlib) in base64url, so that a game travels in a chat line and no server ever sees it.
std::string LinkText(std::string_view replayFile);

// Whether `text` is such a link: the bare "r=..." text or an address whose '#' part is one.
bool IsReplayLink(std::string_view text);

// The replay file a link holds; nothing, with `why`, when it is damaged or cut short.
std::optional<std::string> ReplayFromLink(std::string_view text, std::string* why);

// Links up to this long are offered by the page: many chat programs and browsers cut longer
// addresses. docs/formats.md says how many minutes of play that is.
inline constexpr std::size_t kMaxLinkBytes = 32 * 1024;

}  // namespace orbelune
