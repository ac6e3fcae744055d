// Stage maps: the parsing core, then the wave manager's reader on the same bytes.
#include "FuzzInput.h"
#include "data/ByteStream.h"
#include "data/StageFileReader.h"
#include "enemy/WaveManager.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteStream in(data, size);
    std::vector<MapRecord> records;
    ReadMapRecords(in, records);
    for (const MapRecord& r : records) {
        // Both numbers must lie in 0 to kStageSlots - 1 in each record the parser hands out, even
        // when the read as a whole failed.
        if (r.kind < 0 || r.kind >= kStageSlots || r.pattern < 0 || r.pattern >= kStageSlots) {
            __builtin_trap();
        }
    }
    // One manager serves all inputs, so each load meets what the last one left.
    static WaveManager manager;
    manager.LoadMap(fuzz::WriteInput(data, size, ".map"));
    if (manager.entryCount != static_cast<int>(manager.entries.size())) {
        __builtin_trap();
    }
    return 0;
}
