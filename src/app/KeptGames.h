#pragma once

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/Replay.h"
#include "app/ScoreTable.h"

namespace orbelune {

// $XDG_STATE_HOME/orbelune, else ~/.local/state/orbelune; empty when neither can be known.
// `getenv` returns null for a variable that is not set.
std::filesystem::path StateFolder(const std::function<const char*(const char*)>& getenv);

// The games a player keeps (settings: [scores] keep = yes), in one folder: the replays of the
// last 50 games and of every game in the table, in replays/, and the best-score table,
// scores.txt. Programs that keep games at once take turns by a lock on scores.lock, each
// reading the table afresh under it, so no game is lost.
class KeptGames {
public:
    static constexpr int kLastGames = 50;

    explicit KeptGames(std::filesystem::path folder);
    virtual ~KeptGames() = default;

    struct Kept {
        bool ok = false;
        int place = 0;  // 1..10 in the table, 0 when not among the best
        std::filesystem::path replay;
    };
    // Keeps a finished game. A table that cannot be read is named on `err`, kept aside as
    // scores.txt.bad and started afresh; what could not be written is named there too.
    Kept Keep(const Replay& replay, std::ostream& err);
    // The same, with the replay's text made already (ReplayText).
    Kept Keep(const Replay& replay, std::string_view text, std::ostream& err);

    // The table as it stands (an empty one when there is none yet).
    ScoreTableRead Table() const;
    std::filesystem::path ReplayFile(const ScoreEntry& entry) const;
    std::filesystem::path TableFile() const { return folder_ / "scores.txt"; }
    std::filesystem::path ReplayFolder() const { return folder_ / "replays"; }

private:
    static bool MakeFolder(const std::filesystem::path& folder, std::ostream& err);
    std::filesystem::path NewReplayName(const std::string& played) const;
    void Prune(const ScoreTable& table) const;

    std::filesystem::path folder_;
};

}  // namespace orbelune
