/*
 * Turns a command-line argument or bytes from the page into a parsed replay or a one-line reason.
 * OpenReplay picks between the best kept game, a link and a file path; whichever way gives bytes,
 * they end in ReplayFromText, which unpacks a link and parses the result. Failures go through
 * Failed, so a source holds either a replay or an error.
 */
#include "app/ReplaySource.h"

#include "app/KeptGames.h"
#include "app/ReplayLink.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

ReplaySource Failed(std::string name, const std::string& why) {
    ReplaySource source;
    // Built before the next line moves name away.
    source.error = name + ": " + why;
    source.name = std::move(name);
    return source;
}

ReplaySource FromFile(const std::filesystem::path& file) {
    const WholeFile read = ReadWholeFile(file, kMaxReplayBytes);
    switch (read.status) {
        case WholeFile::kMissing:
            return Failed(file.string(), "no such replay");
        case WholeFile::kUnreadable:
            return Failed(file.string(), read.why);
        case WholeFile::kTooLarge:
            return Failed(file.string(), "larger than any replay (" +
                                             std::to_string(kMaxReplayBytes / (1024 * 1024)) +
                                             " MiB), not a replay");
        case WholeFile::kRead:
            break;
    }
    // The bytes may be a replay or link text; ReplayFromText tells them apart.
    return ReplayFromText({reinterpret_cast<const char*>(read.bytes.data()), read.bytes.size()},
                          file.string());
}

ReplaySource Best(const std::filesystem::path& keptFolder) {
    if (keptFolder.empty()) {
        return Failed("best", "no state folder (neither XDG_STATE_HOME nor HOME is set)");
    }
    const KeptGames kept(keptFolder);
    const ScoreTableRead table = kept.Table();
    if (!table.table) {
        return Failed(kept.TableFile().string(), table.error);
    }
    if (table.table->entries.empty()) {
        return Failed("best", "no games kept yet (settings: [scores] keep = yes)");
    }
    // Entries run best first, so the front one is the best; the check above keeps front() off an
    // empty list.
    return FromFile(kept.ReplayFile(table.table->entries.front()));
}

}  // namespace

ReplaySource ReplayFromText(std::string_view text, std::string name) {
    // Declared out here because text becomes a view into it and must stay valid until ReadReplay
    // has run.
    std::string file;
    if (!text.starts_with("orbelune replay") && IsReplayLink(text)) {
        std::string why;
        const std::optional<std::string> unpacked = ReplayFromLink(text, &why);
        if (!unpacked) {
            return Failed(std::move(name), why);
        }
        file = *unpacked;
        text = file;
    }
    ReplayRead read = ReadReplay(text);
    if (!read.replay) {
        return Failed(std::move(name), read.error);
    }
    ReplaySource source;
    source.replay = std::move(read.replay);
    source.name = std::move(name);
    return source;
}

ReplaySource OpenReplay(const std::string& argument, const std::filesystem::path& keptFolder) {
    // The word is tested before any path, so a file of that name has to be given as ./best.
    if (argument == "best") {
        return Best(keptFolder);
    }
    if (IsReplayLink(argument)) {
        return ReplayFromText(argument, "the replay link");
    }
    return FromFile(argument);
}

}  // namespace orbelune
