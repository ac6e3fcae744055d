#pragma once

#include <filesystem>
#include <istream>
#include <vector>

#include "data/ReadResult.h"

namespace orbelune {

// Kind and pattern slots a stage map may name; any other number never indexes a slot.
inline constexpr int kStageSlots = 20;

struct MapRecord {
    int spawnFrame = 0;
    int pattern = 0;
    int kind = 0;
    int speed = 0;
};

struct ItemRecord {
    int appearFrame = 0;
    int y = 0;
};

// The parsing cores of the stage map and item files: only complete records are kept (a short
// file yields fewer). Map records naming a slot outside 0..kStageSlots-1 are dropped and the
// file is reported malformed; the rest are kept. A refused count leaves out untouched.
ReadResult ReadMapRecords(std::istream& in, std::vector<MapRecord>& out);
ReadResult ReadItemRecords(std::istream& in, std::vector<ItemRecord>& out);

}  // namespace orbelune
