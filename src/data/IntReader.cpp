/*
 * Reads whole numbers straight from a stream's buffer and remembers where and why reading stopped.
 * Next does the parsing through Peek and Bump, which turn exceptions from the buffer into a read
 * error, and NextInto repeats it over a set of slots. A record reader calls ReadRecordCount first,
 * counts its good records in result.read, and calls FinishRecords last to get the status.
 */
#include "data/IntReader.h"

#include <algorithm>
#include <climits>

namespace orbelune {

namespace {

// One comparison where it can be: these run for every byte of every text file.
bool IsSpace(int c) {
    // '\t', '\n', '\v', '\f' and '\r' are 9 to 13.
    return c == ' ' || static_cast<unsigned>(c - '\t') < 5u;
}

bool IsDigit(int c) {
    // Unsigned wraparound lets one test cover both bounds: '/' gives -1, which becomes a huge
    // value, and EOF fails the same way.
    return static_cast<unsigned>(c - '0') < 10u;
}

}  // namespace

IntReader::IntReader(std::istream& in) : buf_(in.rdbuf()) {
    if (buf_ == nullptr || !in.good()) {
        stop_ = Stop::kEnd;
        return;
    }
    // Measured before the mark is skipped, so the size includes the mark's bytes.
    MeasureSize();
    SkipByteOrderMark();
}

void IntReader::MeasureSize() {
    try {
        const auto here = buf_->pubseekoff(0, std::ios_base::cur, std::ios_base::in);
        const auto end = buf_->pubseekoff(0, std::ios_base::end, std::ios_base::in);
        // The size is kept only if the buffer also returns to where it was; otherwise parsing
        // would start at the wrong place.
        if (here != std::streampos(-1) && end != std::streampos(-1) &&
            buf_->pubseekpos(here, std::ios_base::in) == here) {
            size_ = static_cast<std::int64_t>(end - here);
        }
    } catch (...) {
        size_ = -1;
    }
}

void IntReader::SkipByteOrderMark() {
    constexpr int kMark[] = {0xEF, 0xBB, 0xBF};
    if (Peek() != kMark[0]) {
        return;
    }
    for (int byte : kMark) {
        if (Peek() != byte) {
            // The mark must be complete: EF followed by anything but BB is bad text.
            stop_ = Stop::kNotANumber;
            return;
        }
        Bump();
    }
}

// The stream buffer of a file throws when the operating system refuses a read; that ends the
// reading like the end of the file, remembered as a read error.
int IntReader::Peek() {
    if (readError_) {
        return EOF;
    }
    try {
        return buf_->sgetc();
    } catch (...) {
        readError_ = true;
        return EOF;
    }
}

void IntReader::Bump() {
    try {
        buf_->sbumpc();
    } catch (...) {
        readError_ = true;
    }
    ++offset_;
}

bool IntReader::Next(int& out) {
    if (Failed()) {
        return false;
    }
    int c = Peek();
    while (c != EOF && IsSpace(c)) {
        Bump();
        c = Peek();
    }
    // Points at the number's first character, sign included, even if the fault comes later: "7 -x"
    // reports byte 2.
    stopOffset_ = offset_;
    // Tested before EOF because Peek returns EOF for a read error too.
    if (readError_) {
        return false;
    }
    if (c == EOF) {
        stop_ = Stop::kEnd;
        return false;
    }
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        Bump();
        c = Peek();
    }
    if (!IsDigit(c)) {
        stop_ = Stop::kNotANumber;
        return false;
    }
    // Accumulate as a negative number so that INT_MIN fits.
    long long value = 0;
    // Stops at the first non-digit, with no space needed: "12-5" reads as 12, then -5.
    while (c != EOF && IsDigit(c)) {
        value = value * 10 - (c - '0');
        // Checked at each digit, so value cannot overflow however long the number is. 2147483648
        // gets past this test as -2147483648 and is refused below unless it had a minus sign.
        if (value < INT_MIN) {
            stop_ = Stop::kOutOfRange;
            return false;
        }
        Bump();
        c = Peek();
    }
    // Digits cut off by a read error may be only part of the number, so out stays untouched.
    if (readError_) {
        return false;
    }
    if (!negative) {
        if (value < -INT_MAX) {
            stop_ = Stop::kOutOfRange;
            return false;
        }
        value = -value;
    }
    out = static_cast<int>(value);
    return true;
}

bool IntReader::NextInto(int* const* out, int n) {
    // The first failure is final: every later slot would keep its value anyway.
    for (int i = 0; i < n; ++i) {
        if (!Next(*out[i])) {
            return false;
        }
    }
    return true;
}

std::string IntReader::Why() const {
    switch (stop()) {
        case Stop::kNone:
            return "";
        case Stop::kEnd:
            return "ends at byte " + std::to_string(stopOffset_);
        case Stop::kNotANumber:
            return "not a number at byte " + std::to_string(stopOffset_);
        case Stop::kOutOfRange:
            return "number out of range at byte " + std::to_string(stopOffset_);
        case Stop::kReadError:
            return "read error at byte " + std::to_string(offset_);
    }
    return "";
}

namespace {

bool Refuse(ReadResult& result, ReadResult::Status status, std::string why) {
    result.status = status;
    result.why = std::move(why);
    result.refused = true;
    return false;
}

}  // namespace

bool ReadRecordCount(IntReader& in, ReadResult& result) {
    int n = 0;
    if (!in.Next(n)) {
        if (in.stop() == IntReader::Stop::kReadError) {
            return Refuse(result, ReadResult::kUnreadable, in.Why());
        }
        return Refuse(result, ReadResult::kMalformed, "no record count: " + in.Why());
    }
    // Stored before the checks, so a refused result still shows the count claimed.
    result.count = n;
    if (n < 0 || n > kMaxRecords) {
        return Refuse(
            result, ReadResult::kMalformed,
            "record count " + std::to_string(n) + " outside 0.." + std::to_string(kMaxRecords));
    }
    // Stops a tiny file from making the caller allocate a huge array. The larger limit applies,
    // and a negative size means unknown and skips the test.
    if (in.Size() >= 0 && n > std::max<std::int64_t>(in.Size(), kRecordsAnyFileMayClaim)) {
        return Refuse(result, ReadResult::kMalformed,
                      "record count " + std::to_string(n) + " larger than the file's " +
                          std::to_string(in.Size()) + " bytes");
    }
    return true;
}

void FinishRecords(const IntReader& in, ReadResult& result) {
    // A count of 0 passes at once, with no records read.
    if (result.read >= result.count) {
        result.status = ReadResult::kOk;
        result.why.clear();
    } else if (in.stop() == IntReader::Stop::kReadError) {
        result.status = ReadResult::kUnreadable;
        // The record number counts from 0, so "record 2" is the third.
        result.why = "record " + std::to_string(result.read) + ": " + in.Why();
    } else if (in.stop() == IntReader::Stop::kEnd) {
        result.status = ReadResult::kShort;
        result.why =
            std::to_string(result.read) + " of " + std::to_string(result.count) + " records";
    } else {
        result.status = ReadResult::kMalformed;
        result.why = "record " + std::to_string(result.read) + ": " + in.Why();
    }
}

}  // namespace orbelune
