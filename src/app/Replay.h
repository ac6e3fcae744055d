#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/CarriedState.h"
#include "game/ShipMoves.h"

namespace orbelune {

// How a game ended: the ship's last life, stage 2 cleared, Escape (or a way back to the title
// menu), or the program ended during it.
enum class GameEnd { kGameOver, kCleared, kEscape, kQuit };

// "game over", "cleared", "left with Escape", "ended with the program".
std::string_view GameEndText(GameEnd end);
// The files' word for it: gameover, cleared, escape, quit.
std::string_view GameEndWord(GameEnd end);
std::optional<GameEnd> GameEndFromWord(std::string_view word);
// Whether `text` can be a played date: 2024-05-01T12:34:56 (digits, '-', 'T', ':').
bool IsPlayedDate(std::string_view text);

// One frame's poll in a replay: the moves it sent, or none when the keyboard could not be read.
using FrameMoves = std::optional<ShipMoves>;

// A run of frames whose poll did the same, by the file's letter for it: 'A' + horizontal +
// 3 x vertical + 9 x fire (each move 0, 1 or 2 as in the demo file), 'S' for no command.
struct MoveRun {
    char code = 'A';
    int frames = 1;
};

char MoveCode(const FrameMoves& moves);
FrameMoves MovesOfCode(char code);

// One game, as docs/formats.md describes the file: what it needs to be played again exactly
// (the data it was played on, its options, the seeds it chose, what it took over from before it
// and every frame's moves) and how it ended, to check a playing against.
struct Replay {
    std::string data;  // DigestText of the data folder
    int stage = 1;     // the stage the game started at
    bool invincible = false;
    std::vector<std::uint32_t> seeds;
    CarriedState carried;
    std::string played;  // local time the game began, 2024-05-01T12:34:56
    GameEnd end = GameEnd::kQuit;
    long frames = 0;  // game frames played, one per move
    int score = 0;
    int endStage = 1;  // the stage it ended in
    std::vector<MoveRun> moves;

    // Appends one frame's moves (joined to the last run when the same).
    void Add(const FrameMoves& m);
    long MoveCount() const;
};

// A game of more frames (about five hours) is not kept: the file would be refused.
inline constexpr long kMaxReplayFrames = 1'000'000;
// A boss seeds the generator when it first moves: three in a whole game.
inline constexpr std::size_t kMaxReplaySeeds = 16;
// More than any replay of kMaxReplayFrames needs; a larger file is refused unread.
inline constexpr std::size_t kMaxReplayBytes = 4 * 1024 * 1024;

struct ReplayRead {
    std::optional<Replay> replay;
    // Why there is none: "not a replay", "truncated: ...", "line N: expected ..., got ...".
    std::string error;
};

std::string ReplayText(const Replay& replay);
ReplayRead ReadReplay(std::string_view text);

// The demo file's line of a frame's moves (`frame horizontal vertical fire`); a frame that sent
// no command steers nowhere.
std::string DemoLine(long frame, const FrameMoves& moves);

}  // namespace orbelune
