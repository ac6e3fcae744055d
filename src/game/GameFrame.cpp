/*
 * Starts a game, runs its frames and ends it. Each frame draws and updates back to front, tests
 * the ship against a freshly stamped obstacle grid, presents, waits out the frame time and only
 * then acts on a cleared stage. Stage number and menu flag decide the music and where play goes
 * next.
 */
#include "game/Game.h"
#include "game/StageLoader.h"
#include "gfx/SurfaceSlots.h"

namespace orbelune {

namespace {

void PlayStageMusic(Game& game) {
    if (game.waveManager.stage == 1) {
        game.soundBank.PlayLooped(sound::kStage1Music);
    } else if (game.waveManager.stage == 2) {
        game.soundBank.PlayLooped(sound::kStage2Music);
    }
}

// The wave manager raises swapRequest when its after-boss timer, counted from 0, reads 151, the
// 152nd frame after the explosion ends.
void HandOverMidBoss(Game& game) {
    WaveManager& w = game.waveManager;
    if (w.boss != nullptr && w.boss->isMidBoss == 1 && w.swapRequest == 1 && w.stage == 2) {
        ReplaceMidBoss(game);
        w.boss = &game.boss;
    }
}

void DrawDemoCaptions(Game& game) {
    game.display.Draw(149, 277, slot::kDemoCaptions, Rect{24, 20, 367, 66}, 1);
    game.display.Draw(94, 100, slot::kDemoCaptions, Rect{27, 91, 482, 133}, 1);
}

void EndStage(Game& game) {
    WaveManager& w = game.waveManager;
    if (w.stageClear != 1) {
        return;
    }
    if (w.stage == 1) {
        game.soundBank.Stop(sound::kStage1Music);
        LoadStage(game, 2);
    } else if (w.stage == 2) {
        game.soundBank.Stop(sound::kStage2Music);
        game.mode.menuActive = 1;
    }
}

}  // namespace

void StartGame(Game& game) {
    ++game.gamesStarted;
    game.player.Start(8, 100, 100);
    game.player.NewGame();
    LoadStage(game, game.startStage);
}

void RunGameFrame(Game& game) {
    game.pacer.Start();
    PlayStageMusic(game);
    game.display.ClearWork();
    for (int k = 0; k < 3; ++k) {
        game.layers[k].Draw(0);
    }
    game.player.Update(game.mode.menuActive);
    game.waveManager.Update();
    game.player.UpdateShots();
    HandOverMidBoss(game);
    // Drawn after the ship and enemies, these two layers cover them, while layers 0 to 2 lie
    // behind.
    game.layers[3].Draw(1);
    game.layers[4].Draw(1);
    game.player.RebuildObstacleGrid();
    // Enemies stamp into the rebuilt grid before TestObstacles, so the ship meets this frame's
    // positions.
    game.waveManager.StampEnemies();
    if (game.player.inPlay == 1) {
        game.player.TestObstacles();
    }
    game.player.DrawEnergy();
    game.player.DrawScore();
    game.player.DrawLives();
    if (game.mode.livePlay == 0) {
        DrawDemoCaptions(game);
    }
    game.display.Present();
    game.pacer.Wait();
    // Runs after Present and Wait, so the last frame gets its full time before the next stage
    // loads.
    EndStage(game);
    if (game.mode.menuActive == 1) {
        game.soundBank.Stop(sound::kStage1Music);
        game.soundBank.Stop(sound::kStage2Music);
    }
}

void LeaveToMenu(Game& game) {
    if (game.waveManager.stage == 1) {
        game.soundBank.Stop(sound::kStage1Music);
    } else if (game.waveManager.stage == 2) {
        game.soundBank.Stop(sound::kStage2Music);
    }
    game.mode.menuActive = 1;
    // Restarts the idle count that leads to the attract demo.
    game.mode.idleFrames = 0;
}

void ReleaseGameData(Game& game) {
    game.player.Release();
    for (StepList& pattern : game.patterns) {
        pattern.Clear();
    }
    game.explosion.Release();
    game.soundBank.Release();
    game.demo.Release();
}

}  // namespace orbelune
