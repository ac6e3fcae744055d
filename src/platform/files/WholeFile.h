#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orbelune {

// A file read whole into memory, or why it was not.
struct WholeFile {
    enum Status { kRead, kMissing, kUnreadable, kTooLarge };
    Status status = kMissing;
    std::vector<std::uint8_t> bytes;  // kRead: what the file held as it was read
    // "missing" or "unreadable: <the reason>"; empty for kTooLarge, whose limit the caller names
    // in its own words.
    std::string why;
};

// Reads a regular file of at most maxBytes. A pipe or a device is unreadable (it might never end),
// and a larger file is not read at all: refusing it costs nothing.
WholeFile ReadWholeFile(const std::filesystem::path& path, std::uintmax_t maxBytes);

// Writes `bytes` as the whole of `path`. False when they cannot all be written, and then `why`
// (if given) says why and a regular file left half-written is removed.
bool WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                    std::string* why = nullptr);

// Writes `bytes` as the whole of `path`, or leaves what was there: they go to a new file beside
// it, onto the disk, and are renamed over it only when whole, so a full disk or a folder that
// cannot be written leaves the old file as it was and nothing else behind. A link is followed:
// the file it names is replaced and the link kept. An old file's permissions are kept; a new one
// gets 0666 less the umask, and always read and write for its owner. A device or a pipe named as
// `path` is written straight, as the player asked. False, with `why`, when they could not be.
bool ReplaceWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                      std::string* why = nullptr);
bool ReplaceWholeFile(const std::filesystem::path& path, std::string_view text,
                      std::string* why = nullptr);

// Whether ReplaceWholeFile could write `path` (its folder takes a new file, or the device
// opens), asked before a run that will write it. Leaves nothing behind.
bool CanWriteFile(const std::filesystem::path& path, std::string* why = nullptr);

// Whether `path` is there and is something other than a regular file (a device, a pipe, a
// folder), which a writer writes straight, never replaces.
bool IsOtherThanFile(const std::filesystem::path& path);

// Removes `file` when it is a regular file: what a failed write leaves must not pass for a
// complete one. A device or a pipe is left alone.
void RemovePartialFile(const std::filesystem::path& file);

}  // namespace orbelune
