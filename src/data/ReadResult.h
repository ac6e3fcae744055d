#pragma once

#include <string>

namespace orbelune {

// What a reader made of its file; the game ignores it, --check-data reports it.
struct ReadResult {
    enum Status { kOk, kMissing, kShort, kMalformed };
    Status status = kMissing;
    int count = 0;    // the count the file states
    int read = 0;     // complete records read
    std::string why;  // for kMalformed and kShort
    // The file was opened but its count refused it: the owner keeps what it had, as if missing.
    bool refused = false;

    bool Usable() const { return status == kOk || status == kShort; }
};

// Every count above this refuses the file: it is ample for every file of the game.
inline constexpr int kMaxRecords = 65536;

}  // namespace orbelune
