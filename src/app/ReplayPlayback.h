#pragma once

#include <string>

#include "app/Replay.h"

namespace orbelune {

class Game;

// Plays a replay as the game it was: the same options, the seeds it chose, what it took over
// from before it, and each frame the moves its poll made; then checks where it ends against the
// file.
class ReplayPlayback {
public:
    // `name` names the replay in what is said about it (its file, or "the replay link").
    ReplayPlayback(Replay replay, std::string name);
    virtual ~ReplayPlayback() = default;

    // Sets the game up as the recorded one began and starts it, from the title menu or the demo.
    void Start(Game& game);
    // One game frame's moves, in place of the keyboard's poll.
    void Step(Game& game);
    // Whether the playing has ended: the game ended, or every recorded frame has been played
    // (and a game that was left with Escape is left here).
    bool Over(Game& game);
    // Whether it ended where the file says, once Over.
    bool Matched() const;
    // The one line that says how it went; `stopped` when the viewer ended it early.
    std::string Verdict(bool stopped) const;

    const Replay& replay() const { return replay_; }
    const std::string& name() const { return name_; }

private:
    struct Ending {
        GameEnd end = GameEnd::kQuit;
        long frames = 0;
        int score = 0;
        int stage = 1;
    };

    Replay replay_;
    std::string name_;
    long frame_ = 0;
    std::size_t run_ = 0;
    int inRun_ = 0;
    bool over_ = false;
    Ending ending_;
};

}  // namespace orbelune
