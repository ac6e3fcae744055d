#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Replay.h"

namespace orbelune {

struct ScoreEntry {
    int score = 0;
    int stage = 1;  // the stage reached
    GameEnd end = GameEnd::kGameOver;
    std::string played;  // as the replay's: 2024-05-01T12:34:56
    std::string replay;  // its file's name in the replays folder
};

// The best games kept, best first; docs/formats.md describes the file.
struct ScoreTable {
    static constexpr std::size_t kSize = 10;
    std::vector<ScoreEntry> entries;

    // Puts a game in its place: below every better or equal score, so that a score once made
    // keeps its place against a later equal one. Its place, 1..10, or 0 when it is not among
    // the best.
    int Add(const ScoreEntry& entry);
};

struct ScoreTableRead {
    std::optional<ScoreTable> table;
    std::string error;  // "not a score table ...", "line N: expected ..."
};

std::string ScoreTableText(const ScoreTable& table);
ScoreTableRead ReadScoreTable(std::string_view text);

// A name the table may give a replay: letters, digits, '-', '_' and '.', not starting with a
// dot, ending in .replay. What a file says never leaves the replays folder.
bool IsKeptReplayName(std::string_view name);

// What --scores prints: one line a game, the replays under `folder`.
std::string ScoreListing(const ScoreTable& table, const std::string& folder);

}  // namespace orbelune
