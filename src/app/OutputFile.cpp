/*
 * Wraps an output stream so that the system's reason for the first failed write survives until
 * Finish reports it.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

std::string Reason(int error) {
    return error != 0 ? std::strerror(error) : "write failed";
}

}  // namespace

bool OutputFile::Create(const std::string& file, std::ostream& err) {
    file_ = file;
    errno = 0;
    open(file, std::ios::binary | std::ios::trunc);
    if (!is_open()) {
        err << "orbelune: cannot write the " << what_ << " " << file << ": " << Reason(errno)
            << "\n";
        return false;
    }
    return true;
}

void OutputFile::NoteFailure() {
    // Later failures leave error_ alone; EIO stands in when the system gave no reason, since 0
    // means no failure.
    if (!good() && error_ == 0) {
        error_ = errno != 0 ? errno : EIO;
    }
}

bool OutputFile::Finish(std::ostream& err) {
    if (!is_open()) {
        return true;
    }
    errno = 0;
    flush();
    NoteFailure();
    // Taken before close, so that a failure in closing itself is told apart from an earlier one,
    // whose reason must stay.
    const bool written = good();
    close();
    if (written && fail()) {
        error_ = errno != 0 ? errno : EIO;
    }
    if (written && !fail()) {
        return true;
    }
    err << "orbelune: could not write the " << what_ << " " << file_ << ": " << Reason(error_)
        << "\n";
    RemovePartialFile(file_);
    return false;
}

}  // namespace orbelune
