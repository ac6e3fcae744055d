/*
 * Runs the input through the item record parser, then through the wave manager's file loader,
 * whose count must match its items.
 */
#include "FuzzInput.h"
#include "data/ByteStream.h"
#include "data/StageFileReader.h"
#include "enemy/WaveManager.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteStream in(data, size);
    std::vector<ItemRecord> records;
    ReadItemRecords(in, records);
    static WaveManager manager;
    manager.LoadItems(fuzz::WriteInput(data, size, ".itm"));
    if (manager.itemCount != static_cast<int>(manager.items.size())) {
        __builtin_trap();
    }
    return 0;
}
