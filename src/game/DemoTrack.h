#pragma once

#include <filesystem>
#include <vector>

#include "data/ReadResult.h"

namespace orbelune {

class Player;
struct GameMode;

struct DemoRecord {
    int frame = 0;
    int horizontal = 0;
    int vertical = 0;
    int fire = 0;
};

// The recorded moves that fly the ship in attract mode.
class DemoTrack {
public:
    DemoTrack() = default;
    virtual ~DemoTrack() = default;

    ReadResult Load(const std::filesystem::path& file);
    void Step(Player& player, GameMode& mode);
    void Release();

    std::vector<DemoRecord> records;
    int count = 0;
    int position = 0;
};

}  // namespace orbelune
