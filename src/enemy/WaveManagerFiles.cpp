/*
 * Builds the wave manager's entry and item tables from their files. Each loader parses into local
 * records first and replaces its table only once the count was accepted. Kinds, patterns and
 * ballList are copied here, so they must be filled before these calls.
 */
#include <fstream>

#include "data/DataFile.h"
#include "data/StageFileReader.h"
#include "enemy/WaveManager.h"

namespace orbelune {

static_assert(kKindSlots == kStageSlots && kPatternSlots == kStageSlots,
              "a map record may name exactly the slots the wave manager has");

ReadResult WaveManager::LoadMap(const std::filesystem::path& path) {
    std::vector<MapRecord> records;
    bool opened = false;
    const ReadResult result = LoadDataFile(path, [&](std::istream& in) {
        opened = true;
        return ReadMapRecords(in, records);
    });
    if (!opened || result.refused) {
        return result;  // the current table stays, as for a missing file
    }
    entries.clear();
    entries.reserve(records.size());
    for (const MapRecord& r : records) {
        WaveEntry& e = entries.emplace_back();
        e.spawnFrame = r.spawnFrame;
        e.pattern = r.pattern;
        e.kind = r.kind;
        e.speed = r.speed;
        // The copy shares the kind's frames and the pattern's waypoints, with cursors of its
        // own.
        e.enemy = kinds[r.kind];
        // Path and speed come after the kind, whose assignment overwrites the whole enemy.
        e.enemy.path = patterns[r.pattern];
        e.enemy.speed = r.speed;
    }
    entryCount = static_cast<int>(entries.size());
    return result;
}

ReadResult WaveManager::LoadItems(const std::filesystem::path& path) {
    std::vector<ItemRecord> records;
    bool opened = false;
    const ReadResult result = LoadDataFile(path, [&](std::istream& in) {
        opened = true;
        return ReadItemRecords(in, records);
    });
    if (!opened || result.refused) {
        return result;
    }
    items.clear();
    items.reserve(records.size());
    for (const ItemRecord& r : records) {
        Item& item = items.emplace_back();
        item.appearFrame = r.appearFrame;
        item.y = r.y;
        // At 3 per update an item goes from 640 to -2 in 214 updates, and UpdateItems retires it
        // on the next.
        item.speed = 3;
        item.x = 640;
        item.alive = 1;
        // Without a ballList the animation is empty, so the item moves but has no picture.
        item.animation = ballList != nullptr ? *ballList : FrameList{};
    }
    itemCount = static_cast<int>(items.size());
    return result;
}

}  // namespace orbelune
