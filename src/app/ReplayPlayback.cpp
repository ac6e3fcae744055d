/*
 * Drives a game from a recorded replay and judges whether it came out the same. Start puts the
 * recorded options and seeds into the game, Step then feeds one frame's moves at each call, and
 * Over tells whether to stop. Over also stores the ending that Matched and Verdict compare with
 * the file. The counters begin at zero with the object and Start leaves them alone, so one object
 * serves one playing.
 */
#include "app/ReplayPlayback.h"

#include "app/GameRecorder.h"
#include "game/Game.h"
#include "game/ShipMoves.h"

namespace orbelune {

namespace {

std::string Describe(GameEnd end, long frames, int score, int stage) {
    return std::string(GameEndText(end)) + " in stage " + std::to_string(stage) + " at frame " +
           std::to_string(frames) + ", score " + std::to_string(score);
}

}  // namespace

ReplayPlayback::ReplayPlayback(Replay replay, std::string name)
    : replay_(std::move(replay)), name_(std::move(name)) {}

void ReplayPlayback::Start(Game& game) {
    game.startStage = replay_.stage;
    game.player.invincible = replay_.invincible;
    game.random.givenSeeds.assign(replay_.seeds.begin(), replay_.seeds.end());
    // Past the recorded seeds (a game that went another way) the last one again, so that even
    // a playing that differs differs the same way every time.
    game.random.fixedSeed = replay_.seeds.empty() ? 0u : replay_.seeds.back();
    if (game.mode.menuActive == 0) {
        LeaveToMenu(game);  // the attract demo gives way
    }
    game.soundBank.Stop(sound::kTitleMusic);
    // Options, seeds and carried values are all in place before StartGame begins the play.
    CarryInto(game, replay_.carried);
    game.mode.menuActive = 0;
    game.mode.livePlay = 1;
    game.mode.creditsActive = 0;
    game.mode.idleFrames = 0;
    StartGame(game);
}

void ReplayPlayback::Step(Game& game) {
    game.mode.idleFrames = 0;  // as the keyboard's poll does
    // Each run holds one code for a number of frames. With runs of 3 and 2 frames, the fourth call
    // finds inRun_ at 3, moves to the second run and counts its first frame. A loop, not a single
    // test, so that runs of zero frames are passed over.
    while (run_ < replay_.moves.size() && inRun_ >= replay_.moves[run_].frames) {
        ++run_;
        inRun_ = 0;
    }
    if (run_ < replay_.moves.size()) {
        ++inRun_;
        if (const FrameMoves moves = MovesOfCode(replay_.moves[run_].code)) {
            ApplyMoves(game.player, *moves);
        }
    }
    ++frame_;
}

bool ReplayPlayback::Over(Game& game) {
    if (over_) {
        return true;
    }
    const bool ended = game.mode.menuActive == 1;
    if (!ended && frame_ < replay_.frames) {
        return false;
    }
    // From here the answer stays fixed, so the ending is taken once and LeaveToMenu is not
    // repeated.
    over_ = true;
    ending_.frames = frame_;
    ending_.score = game.player.score;
    ending_.stage = StageReached(game);
    if (ended) {
        ending_.end = EndOfFinishedGame(game);
    } else if (replay_.end == GameEnd::kEscape || replay_.end == GameEnd::kQuit) {
        // Still in play after the last recorded frame: there the player left it.
        ending_.end = replay_.end;
        if (replay_.end == GameEnd::kEscape) {
            LeaveToMenu(game);
        }
    } else {
        // The recorded end is neither kEscape nor kQuit here, so this value cannot equal it and
        // Matched fails.
        ending_.end = GameEnd::kQuit;  // still in play where it had ended
    }
    return true;
}

bool ReplayPlayback::Matched() const {
    return over_ && ending_.end == replay_.end && ending_.frames == replay_.frames &&
           ending_.score == replay_.score && ending_.stage == replay_.endStage;
}

std::string ReplayPlayback::Verdict(bool stopped) const {
    const std::string recorded =
        Describe(replay_.end, replay_.frames, replay_.score, replay_.endStage);
    if (stopped || !over_) {
        return name_ + " stopped at frame " + std::to_string(frame_) + " of " +
               std::to_string(replay_.frames);
    }
    if (Matched()) {
        return name_ + " played back as recorded: " + recorded;
    }
    const std::string played =
        ending_.end == GameEnd::kQuit
            ? "still in play at frame " + std::to_string(ending_.frames) + " in stage " +
                  std::to_string(ending_.stage) + ", score " + std::to_string(ending_.score)
            : Describe(ending_.end, ending_.frames, ending_.score, ending_.stage);
    return name_ + " did not play back as recorded: " + played + "; recorded: " + recorded;
}

}  // namespace orbelune
