#include "game/DemoTrack.h"

#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>

#include "data/DataFile.h"
#include "game/GameMode.h"
#include "game/ShipMoves.h"
#include "platform/files/FileProbe.h"
#include "player/Player.h"

namespace orbelune {

namespace {

// Far more than any recording needs (about five hours of play); the rest of a longer file is
// ignored, so a huge file cannot exhaust memory.
constexpr int kMaxDemoRecords = 1000000;
constexpr std::streamsize kMaxLine = 256;

enum class Line { kRecord, kBlank, kBad };

const char* SkipSpace(const char* p, const char* end) {
    while (p < end && std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    return p;
}

// One line of the track: four integers and nothing else, or white space only.
Line ParseLine(const char* p, const char* end, DemoRecord& out) {
    p = SkipSpace(p, end);
    if (p == end) {
        return Line::kBlank;
    }
    int* fields[4] = {&out.frame, &out.horizontal, &out.vertical, &out.fire};
    for (int* field : fields) {
        p = SkipSpace(p, end);
        if (p < end && *p == '+') {
            ++p;
        }
        const auto [next, ec] = std::from_chars(p, end, *field);
        if (ec != std::errc{} || next == p) {
            return Line::kBad;
        }
        if (next < end && !std::isspace(static_cast<unsigned char>(*next))) {
            return Line::kBad;
        }
        p = next;
    }
    return SkipSpace(p, end) == end ? Line::kRecord : Line::kBad;
}

// One pass over the file: the records in order, up to limit, stopping at the first line that is
// not a record. out null: only count.
bool ReadPass(const std::filesystem::path& file, int limit, std::vector<DemoRecord>* out, int& read,
              ReadResult& result) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return false;
    }
    read = 0;
    char buffer[kMaxLine];
    bool first = true;
    while (read < limit) {
        in.getline(buffer, kMaxLine);
        if (in.eof() && in.gcount() == 0) {
            break;
        }
        if (in.fail() && !in.eof()) {
            result.status = ReadResult::kMalformed;
            result.why = "line " + std::to_string(read + 1) + " is too long";
            break;
        }
        // A UTF-8 byte-order mark, as some editors write it, is not part of the first line.
        const char* start = buffer;
        if (first && std::strncmp(buffer, "\xEF\xBB\xBF", 3) == 0) {
            start += 3;
        }
        first = false;
        DemoRecord record;
        const Line line = ParseLine(start, buffer + std::strlen(buffer), record);
        if (line == Line::kBad) {
            result.status = ReadResult::kMalformed;
            result.why = "the track ends at a line that is not four integers";
            break;
        }
        if (line == Line::kRecord) {
            if (out) {
                (*out)[read] = record;
            }
            ++read;
        }
        if (in.eof()) {
            break;
        }
    }
    if (read == limit && limit == kMaxDemoRecords && !in.eof()) {
        result.status = ReadResult::kMalformed;
        result.why = "more than " + std::to_string(kMaxDemoRecords) + " records";
    }
    return true;
}

}  // namespace

ReadResult DemoTrack::Load(const std::filesystem::path& file) {
    ReadResult result;
    records.clear();
    count = 0;

    const FileProbe probe = ProbeFile(file);
    if (probe.kind != FileProbe::kReadable) {
        if (probe.kind == FileProbe::kUnreadable) {
            result.status = ReadResult::kUnreadable;
            result.why = probe.why;
        }
        WarnIfUnusable(file, result);
        return result;
    }
    int found = 0;
    result.status = ReadResult::kOk;
    if (!ReadPass(file, kMaxDemoRecords, nullptr, found, result)) {
        result.status = ReadResult::kMissing;
        return result;
    }
    records.assign(found, DemoRecord{});

    ReadResult second;
    second.status = ReadResult::kOk;
    int read = 0;
    if (!ReadPass(file, found, &records, read, second)) {
        records.clear();
        result.status = ReadResult::kMissing;
        return result;
    }
    records.resize(read);
    count = read;
    result.count = read;
    result.read = read;
    return result;
}

void DemoTrack::Step(Player& player, GameMode& mode) {
    mode.idleFrames = 0;
    if (position >= 0 && position < count && position < static_cast<int>(records.size())) {
        const DemoRecord& r = records[position];
        // Unlike the keyboard, the track fires without looking at fireReady.
        ApplyMoves(player, ShipMoves{r.horizontal, r.vertical, r.fire != 0});
    } else {
        // The track is over: back to the title menu after this frame.
        mode.livePlay = 1;
        mode.menuActive = 1;
        mode.idleFrames = 0;
    }
    position += 1;
}

void DemoTrack::Release() {
    records.clear();
    records.shrink_to_fit();
    count = 0;
}

}  // namespace orbelune
