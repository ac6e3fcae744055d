#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "app/Replay.h"

namespace orbelune {

// Where a game goes when it ends: the --record file (FILE for the session's first game, then
// FILE-2, FILE-3, ... with the number before the extension), the kept games and the page; and
// the one line on standard error that gives its score.
class FinishedGames {
public:
    // `recordFile`: --record's FILE; `keptFolder`: where kept games go (empty: nowhere).
    FinishedGames(std::optional<std::string> recordFile, std::filesystem::path keptFolder);
    virtual ~FinishedGames() = default;

    // Before the run: whether the recording can be written; false, said on `err`, when not.
    bool CheckRecordFile(std::ostream& err) const;
    // A game has ended. `keep`: whether the player keeps games.
    void Finished(const Replay& replay, bool keep, std::ostream& err);
    // Whether a recording could not be written whole.
    bool RecordFailed() const { return recordFailed_; }

    // The session's n-th recording (1 is FILE itself).
    static std::filesystem::path NumberedFile(const std::filesystem::path& file, int n);

private:
    std::optional<std::string> recordFile_;
    std::filesystem::path keptFolder_;
    int recorded_ = 0;
    bool recordFailed_ = false;
};

}  // namespace orbelune
