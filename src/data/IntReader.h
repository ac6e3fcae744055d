#pragma once

#include <cstdint>
#include <istream>
#include <string>

#include "data/ReadResult.h"

namespace orbelune {

// Decimal integers from a text file, read as fscanf("%d") reads them: white space skipped, an
// optional sign, then digits. The first failure is final, so a reader that meets text it cannot
// use stops there as if the file had ended, and never waits for an end it cannot reach. A UTF-8
// byte-order mark at the start (which some editors write) is skipped. A stream that fails to
// read (a folder, a broken disk) stops the reading with kReadError; nothing is thrown.
class IntReader {
public:
    enum class Stop { kNone, kEnd, kNotANumber, kOutOfRange, kReadError };

    explicit IntReader(std::istream& in);
    virtual ~IntReader() = default;

    // The next integer; false (out unchanged) once the input has ended or failed.
    bool Next(int& out);
    // Reads n integers into out[0..n-1] one after another; each that fails leaves its slot as it
    // was. True when all n were read.
    bool NextInto(int* const* out, int n);

    Stop stop() const { return readError_ ? Stop::kReadError : stop_; }
    bool Failed() const { return readError_ || stop_ != Stop::kNone; }
    // Bytes in the whole stream, or -1 when it cannot tell (a pipe).
    std::int64_t Size() const { return size_; }
    // Why reading stopped, for --check-data ("" while it has not).
    std::string Why() const;

private:
    int Peek();
    void Bump();
    void SkipByteOrderMark();
    void MeasureSize();

    std::streambuf* buf_;
    Stop stop_ = Stop::kNone;
    bool readError_ = false;
    std::int64_t size_ = -1;
    std::int64_t offset_ = 0;  // bytes consumed
    std::int64_t stopOffset_ = 0;
};

// Reads a file's leading record count into result.count. A count that is missing, not a number,
// below 0 or above kMaxRecords refuses the file (false, result malformed), and so does a count
// above both kRecordsAnyFileMayClaim and the stream's size in bytes: a record takes more than a
// byte, so a reader pays for what the file holds, not for what its count claims, while a short
// file keeps the short-file rule.
bool ReadRecordCount(IntReader& in, ReadResult& result);
// Sets result.status from result.read against result.count once the records are read: ok, short
// (the file ended early), malformed (text that is not a number, with where) or unreadable.
void FinishRecords(const IntReader& in, ReadResult& result);

}  // namespace orbelune
