/*
 * Parses stage map and item files from text into plain records. Both readers share one course:
 * StartRecords takes the count and empties the output, a loop reads whole records until one fails,
 * and FinishRecords settles the status.
 */
#include "data/StageFileReader.h"

#include <algorithm>
#include <string>

#include "data/IntReader.h"

namespace orbelune {

namespace {

bool InSlots(int n) {
    return n >= 0 && n < kStageSlots;
}

// Grows with the records actually present, never with the count alone.
constexpr int kReserveLimit = 1024;

// Reads the record count and makes room for the records, up to kReserveLimit of them.
template <typename Record>
bool StartRecords(IntReader& in, ReadResult& result, std::vector<Record>& out) {
    if (!ReadRecordCount(in, result)) {
        return false;
    }
    out.clear();
    // An accepted count is never negative, so the cast cannot wrap. A count of 60000 reserves 1024
    // and push_back grows the rest.
    out.reserve(static_cast<std::size_t>(std::min(result.count, kReserveLimit)));
    return true;
}

}  // namespace

ReadResult ReadMapRecords(std::istream& stream, std::vector<MapRecord>& out) {
    IntReader in(stream);
    ReadResult result;
    if (!StartRecords(in, result, out)) {
        return result;
    }
    int dropped = 0;
    for (int k = 0; k < result.count; ++k) {
        MapRecord r;
        int* const fields[] = {&r.spawnFrame, &r.pattern, &r.kind, &r.speed};
        if (!in.NextInto(fields, 4)) {
            break;
        }
        // Counted before the slot check, so a dropped record does not make the file look short.
        ++result.read;
        if (InSlots(r.kind) && InSlots(r.pattern)) {
            out.push_back(r);
        } else {
            ++dropped;
        }
    }
    FinishRecords(in, result);
    // Dropping overrides ok and short, but a file already malformed keeps the reason FinishRecords
    // gave it.
    if (dropped > 0 && result.status != ReadResult::kMalformed) {
        result.status = ReadResult::kMalformed;
        result.why = std::to_string(dropped) + " record(s) naming a kind or pattern outside 0.." +
                     std::to_string(kStageSlots - 1) + " dropped";
    }
    return result;
}

ReadResult ReadItemRecords(std::istream& stream, std::vector<ItemRecord>& out) {
    IntReader in(stream);
    ReadResult result;
    if (!StartRecords(in, result, out)) {
        return result;
    }
    for (int k = 0; k < result.count; ++k) {
        ItemRecord r;
        int* const fields[] = {&r.appearFrame, &r.y};
        if (!in.NextInto(fields, 2)) {
            break;
        }
        ++result.read;
        out.push_back(r);
    }
    FinishRecords(in, result);
    return result;
}

}  // namespace orbelune
