#include "data/IntReader.h"

#include <climits>

namespace orbelune {

namespace {

bool IsSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace

IntReader::IntReader(std::istream& in) : buf_(in.rdbuf()) {
    if (buf_ == nullptr || !in.good()) {
        stop_ = Stop::kEnd;
    }
}

int IntReader::Peek() {
    return buf_->sgetc();
}

void IntReader::Bump() {
    buf_->sbumpc();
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
    stopOffset_ = offset_;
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
    while (c != EOF && IsDigit(c)) {
        value = value * 10 - (c - '0');
        if (value < INT_MIN) {
            stop_ = Stop::kOutOfRange;
            return false;
        }
        Bump();
        c = Peek();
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
    bool all = true;
    for (int i = 0; i < n; ++i) {
        all = Next(*out[i]) && all;
    }
    return all;
}

std::string IntReader::Why() const {
    switch (stop_) {
        case Stop::kNone:
            return "";
        case Stop::kEnd:
            return "ends at byte " + std::to_string(stopOffset_);
        case Stop::kNotANumber:
            return "not a number at byte " + std::to_string(stopOffset_);
        case Stop::kOutOfRange:
            return "number out of range at byte " + std::to_string(stopOffset_);
    }
    return "";
}

bool ReadRecordCount(IntReader& in, ReadResult& result) {
    int n = 0;
    if (!in.Next(n)) {
        result.status = ReadResult::kMalformed;
        result.why = "no record count: " + in.Why();
        result.refused = true;
        return false;
    }
    result.count = n;
    if (n < 0 || n > kMaxRecords) {
        result.status = ReadResult::kMalformed;
        result.why =
            "record count " + std::to_string(n) + " outside 0.." + std::to_string(kMaxRecords);
        result.refused = true;
        return false;
    }
    return true;
}

void FinishRecords(const IntReader& in, ReadResult& result) {
    if (result.read >= result.count) {
        result.status = ReadResult::kOk;
        result.why.clear();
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
