#pragma once

#include <filesystem>
#include <string>

namespace orbelune {

// Replaces `file` with `text`, whole or not at all: the text goes to a new file beside it, is
// flushed to the disk and then renamed over the old one, so that a full disk or a folder that
// cannot be written leaves the old file as it was and nothing else behind. A link is followed:
// the file it names is replaced and the link kept. An old file's permissions are kept; a new one
// gets 0666 less the umask, and always read and write for its owner. False, with the reason in
// `why` when given, when it could not.
bool WriteFileWhole(const std::filesystem::path& file, const std::string& text,
                    std::string* why = nullptr);

}  // namespace orbelune
