#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/Replay.h"

namespace orbelune {

// A replay to play, export or link, and how it is named in what is said about it.
struct ReplaySource {
    std::optional<Replay> replay;
    std::string name;   // its file, or "the replay link"
    std::string error;  // one line's worth: which replay and why it cannot be used
};

// What --play, --export-demo and --link take: a replay file, `best` (the best game kept in
// `keptFolder`), or a replay link (an address with #r=..., or the bare r=... text).
ReplaySource OpenReplay(const std::string& argument, const std::filesystem::path& keptFolder);

// A replay handed over as bytes (by the page): a replay file's text or a link's.
ReplaySource ReplayFromText(std::string_view text, std::string name);

}  // namespace orbelune
