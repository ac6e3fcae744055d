#pragma once

#include <string>

namespace orbelune {

// What a reader made of its file; the game ignores it, --check-data reports it.
struct ReadResult {
    // kUnreadable: there, but a folder, a device or not permitted; the game treats it as missing.
    enum Status { kOk, kMissing, kShort, kMalformed, kUnreadable };
    Status status = kMissing;
    int count = 0;    // the count the file states
    int read = 0;     // complete records read
    std::string why;  // for kMalformed, kShort and kUnreadable
    // The file was opened but its count refused it: the owner keeps what it had, as if missing.
    bool refused = false;

    bool Usable() const { return status == kOk || status == kShort; }
};

// Every count above this refuses the file: it is ample for every file of the game.
inline constexpr int kMaxRecords = 65536;
// Any file may claim this many records, however short; a larger count needs a byte per record.
inline constexpr int kRecordsAnyFileMayClaim = 1024;

}  // namespace orbelune
