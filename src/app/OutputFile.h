#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace orbelune {

// A file the program writes while it runs (the trace, the recording). It remembers why the first
// write that failed failed, and Finish tells the truth about the whole file.
class OutputFile : public std::ofstream {
public:
    // `what` names the file in messages: "trace", "recording".
    explicit OutputFile(std::string what) : what_(std::move(what)) {}

    // Opens `file` for writing from empty; false, with the reason on `err`, when it cannot.
    bool Create(const std::string& file, std::ostream& err);
    // Call after each write: keeps the reason of the first failure.
    void NoteFailure();
    // Flushes and closes. False, with one line on `err` naming the file and why, when any of it
    // could not be written; a regular file left half-written is removed, so that nothing looks
    // whole that is not. True when the file was never opened.
    bool Finish(std::ostream& err);

private:
    std::string what_;
    std::string file_;
    int error_ = 0;
};

}  // namespace orbelune
