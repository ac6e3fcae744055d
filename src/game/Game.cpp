#include "game/Game.h"

#include "data/MaskReader.h"

namespace orbelune {

Game::Game(DataPaths dataPaths) : paths(std::move(dataPaths)) { boss.random = &random; }

Game::~Game() {
    // Everything is released once here, whichever way the program ends (the exit entry of the
    // menu skips the shutdown sequence).
    ReleaseGameData(*this);
    for (Enemy& kind : kinds) {
        kind.ReleaseKind();
    }
    ballList.Clear();
    display.Release();
}

}  // namespace orbelune
