/*
 * Keeps the data paths and gives the boss its random source.
 */
#include "game/Game.h"

namespace orbelune {

Game::Game(DataPaths dataPaths) : paths(std::move(dataPaths)) {
    boss.random = &random;
}

Game::~Game() = default;

}  // namespace orbelune
