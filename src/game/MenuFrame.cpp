/*
 * Runs the title screen frame by frame and answers its keys. Both functions share the selection
 * and the idle count in game.mode: a handled key sets the count back to 0, and a long run of
 * frames without one hands over to the demo. On either way into play, menuActive is cleared and
 * livePlay set before StartGame, to 1 for a player's game and 0 for the demo.
 */
#include "game/Game.h"

namespace orbelune {

namespace {

constexpr int kLastEntry = 2;           // start, credits, exit
constexpr int kIdleFramesToDemo = 500;  // the attract demo starts after this many idle frames

}  // namespace

void RunMenuFrame(Game& game) {
    GameMode& m = game.mode;
    game.soundBank.PlayLooped(sound::kTitleMusic);
    game.titleMenu.Frame(game.display, game.paths, m.menuSelection);
    m.idleFrames += 1;
    // The count is raised before a strict comparison, so from 0 the demo starts on frame 501.
    if (m.idleFrames > kIdleFramesToDemo) {
        game.soundBank.Stop(sound::kTitleMusic);
        game.demo.position = 0;
        m.livePlay = 0;
        m.menuActive = 0;
        StartGame(game);
    }
}

bool MenuKey(Game& game, VirtualKey key) {
    GameMode& m = game.mode;
    SoundBank& bank = game.soundBank;
    switch (key) {
        case VirtualKey::kUp:
            bank.Restart(sound::kMenuKey);
            // Stops at the first entry instead of wrapping round to the last.
            m.menuSelection = m.menuSelection - 1 < 0 ? 0 : m.menuSelection - 1;
            m.idleFrames = 0;
            break;
        case VirtualKey::kDown:
            bank.Restart(sound::kMenuKey);
            m.menuSelection = m.menuSelection + 1 > kLastEntry ? kLastEntry : m.menuSelection + 1;
            m.idleFrames = 0;
            break;
        case VirtualKey::kReturn:
            bank.Restart(sound::kMenuKey);
            bank.Stop(sound::kTitleMusic);
            if (m.menuSelection == 0) {
                m.menuActive = 0;
                m.livePlay = 1;
                StartGame(game);
            } else if (m.menuSelection == 1) {
                m.menuActive = 1;
                m.creditsActive = 1;
                game.credits.Reset();
            } else {
                return true;  // the exit entry ends the program at once
            }
            m.idleFrames = 0;
            break;
        default:
            break;
    }
    return false;
}

}  // namespace orbelune
