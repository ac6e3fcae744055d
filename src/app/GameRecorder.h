#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/Replay.h"

namespace orbelune {

class Game;

// Records the live game in play: what it took over at its start, the seeds its bosses chose and
// every frame's poll, into the replay it becomes when it ends.
class GameRecorder {
public:
    GameRecorder() = default;
    virtual ~GameRecorder() = default;

    // A new live game, just started (`played`: the local time, as Replay::played).
    void Begin(const Game& game, std::string played);
    bool Recording() const { return replay_.has_value(); }
    void NoteSeed(std::uint32_t seed);
    void Add(const FrameMoves& moves);
    // The game as it ended; the recorder is free for the next. Empty when it ran past
    // kMaxReplayFrames, which no replay holds.
    std::optional<Replay> Finish(GameEnd end, const Game& game);

private:
    std::optional<Replay> replay_;
};

// How a game that came back to the title menu by itself ended: its last life lost, or stage 2
// cleared.
GameEnd EndOfFinishedGame(const Game& game);
// The stage a game reached, as a replay and the score table name it.
int StageReached(const Game& game);

// The local time as a replay and the score table write it: 2024-05-01T12:34:56.
std::string PlayedNow();

}  // namespace orbelune
