#pragma once

namespace orbelune {

class Game;

struct DemoMove {
    int horizontal = 0;  // 1 left, 2 right
    int vertical = 0;    // 1 up, 2 down
    bool fire = false;
};

// A simple pilot: keeps to the open middle of the stage, dodges what comes at the ship, lines
// up with the nearest enemy ahead and keeps firing.
class DemoPilot {
public:
    DemoPilot() = default;
    virtual ~DemoPilot() = default;

    DemoMove Decide(const Game& game);

private:
    int frame_ = 0;
};

}  // namespace orbelune
