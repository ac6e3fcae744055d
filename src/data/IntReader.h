#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "data/ReadResult.h"

namespace orbelune {

// Decimal integers from a text file, read as fscanf("%d") reads them: white space skipped, an
// optional sign, then digits. The first failure is final, so a reader that meets text it cannot
// use stops there as if the file had ended, and never waits for an end it cannot reach.
class IntReader {
public:
    enum class Stop { kNone, kEnd, kNotANumber, kOutOfRange };

    explicit IntReader(std::istream& in);
    virtual ~IntReader() = default;

    // The next integer; false (out unchanged) once the input has ended or failed.
    bool Next(int& out);
    // Reads n integers into out[0..n-1] one after another; each that fails leaves its slot as it
    // was. True when all n were read.
    bool NextInto(int* const* out, int n);

    Stop stop() const { return stop_; }
    bool Failed() const { return stop_ != Stop::kNone; }
    // Why reading stopped, for --check-data ("" while it has not).
    std::string Why() const;

private:
    int Peek();
    void Bump();

    std::streambuf* buf_;
    Stop stop_ = Stop::kNone;
    std::int64_t offset_ = 0;  // bytes consumed
    std::int64_t stopOffset_ = 0;
};

// Reads a file's leading record count into result.count. A count that is missing, not a number,
// below 0 or above kMaxRecords refuses the file (false, result malformed).
bool ReadRecordCount(IntReader& in, ReadResult& result);
// Sets result.status from result.read against result.count once the records are read: ok, short
// (the file ended early) or malformed (text that is not a number, with where).
void FinishRecords(const IntReader& in, ReadResult& result);

}  // namespace orbelune
