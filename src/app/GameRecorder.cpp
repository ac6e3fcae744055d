/*
 * Gathers one game at a time into an optional Replay: Begin opens it, seeds and moves are added as
 * the game runs, and Finish closes it and hands it over. With no game open, adding does nothing
 * and Finish returns nothing.
 */
#include "app/GameRecorder.h"

#include <ctime>

#include "game/Game.h"

namespace orbelune {

void GameRecorder::Begin(const Game& game, std::string played) {
    Replay r;
    r.stage = game.startStage;
    r.invincible = game.player.invincible;
    r.carried = CarriedFrom(game);
    r.played = std::move(played);
    replay_ = std::move(r);
}

void GameRecorder::NoteSeed(std::uint32_t seed) {
    // Seeds past the limit are dropped without ending the recording.
    if (replay_ && replay_->seeds.size() < kMaxReplaySeeds) {
        replay_->seeds.push_back(seed);
    }
}

void GameRecorder::Add(const FrameMoves& moves) {
    if (!replay_) {
        return;
    }
    // Counted on past the limit, so that the game is known to be too long, but not kept.
    if (++replay_->frames <= kMaxReplayFrames) {
        replay_->Add(moves);
    }
}

std::optional<Replay> GameRecorder::Finish(GameEnd end, const Game& game) {
    std::optional<Replay> r = std::move(replay_);
    // A moved-from optional still holds a value, so without the reset later calls would add to an
    // emptied replay.
    replay_.reset();
    if (!r || r->frames > kMaxReplayFrames) {
        return std::nullopt;
    }
    r->end = end;
    r->score = game.player.score;
    r->endStage = StageReached(game);
    return r;
}

GameEnd EndOfFinishedGame(const Game& game) {
    return game.player.lives == -1 ? GameEnd::kGameOver : GameEnd::kCleared;
}

int StageReached(const Game& game) {
    return game.waveManager.stage == 2 ? 2 : 1;
}

std::string PlayedNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format gives 19 characters and a terminator, which fits in 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

}  // namespace orbelune
