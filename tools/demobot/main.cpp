// Records the pack's attract demo: a pilot plays the opening of stage 1 through the game's own
// keyboard path, and its moves are written in the demo file's format. It plays before any boss
// appears, where nothing random happens, so the demo replays exactly as it was flown.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "DemoPilot.h"
#include "game/Game.h"
#include "platform/input/KeySnapshot.h"

using namespace orbelune;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s DATA_DIR OUT_FILE [FRAMES]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const int frames = argc > 3 ? std::atoi(argv[3]) : 3000;
    if (!std::filesystem::exists(data / "Image") || frames <= 0) {
        std::fprintf(stderr, "orbelune-demobot: no Image folder in %s\n", argv[1]);
        return 1;
    }

    Game game{DataPaths(data)};
    game.display.Init(kScreenWidth, kScreenHeight, 16);
    game.soundBank.Init(nullptr);
    LoadStartupAssets(game);
    KeySnapshot keys;
    game.keyboard.Init(&keys);
    game.mode.menuActive = 0;
    game.mode.livePlay = 1;
    StartGame(game);

    std::string track;
    DemoPilot pilot;
    for (int frame = 0; frame < frames && game.mode.menuActive == 0; ++frame) {
        const DemoMove move = pilot.Decide(game);
        keys.keys.fill(0);
        keys.keys[scan::kLeft] = move.horizontal == 1 ? 0x80 : 0;
        keys.keys[scan::kRight] = move.horizontal == 2 ? 0x80 : 0;
        keys.keys[scan::kUp] = move.vertical == 1 ? 0x80 : 0;
        keys.keys[scan::kDown] = move.vertical == 2 ? 0x80 : 0;
        keys.keys[scan::kSpace] = move.fire ? 0x80 : 0;
        // What the poll will send, as a recording of a live game writes it.
        const int fire = move.fire && game.player.fireReady == 1 ? 1 : 0;
        track += std::to_string(frame) + ' ' + std::to_string(move.horizontal) + ' ' +
                 std::to_string(move.vertical) + ' ' + std::to_string(fire) + '\n';
        game.keyboard.Poll(game.player, game.mode);
        RunGameFrame(game);
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << track;
    if (!out) {
        std::fprintf(stderr, "orbelune-demobot: cannot write %s\n", argv[2]);
        return 1;
    }
    std::printf("orbelune-demobot: %d frames, score %d, lives %d\n", frames, game.player.score,
                game.player.lives);
    return 0;
}
