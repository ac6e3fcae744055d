#pragma once

namespace orbelune {

// Which kind of frame the main loop runs.
struct GameMode {
    int menuActive = 1;
    int livePlay = 1;
    int creditsActive = 0;
    int menuSelection = 0;
    int idleFrames = 0;
};

}  // namespace orbelune
