/*
 * Opens data files for their readers and turns a failed load into a warning. StatFile sorts out
 * missing paths first, so a failure in OpenToRead counts as unreadable.
 */
#include "data/DataFile.h"

#include "platform/files/FileProbe.h"
#include "platform/files/FileWarnings.h"

namespace orbelune {

ReadResult OpenDataFile(const std::filesystem::path& path, std::ifstream& file) {
    ReadResult result;
    const FileProbe probe = StatFile(path);
    if (probe.kind == FileProbe::kMissing) {
        // Relies on a fresh ReadResult having status kMissing.
        return result;
    }
    if (probe.kind == FileProbe::kUnreadable) {
        result.status = ReadResult::kUnreadable;
        result.why = probe.why;
        return result;
    }
    if (!OpenToRead(path, file, result.why)) {
        result.status = ReadResult::kUnreadable;
        return result;
    }
    result.status = ReadResult::kOk;
    return result;
}

// A file that opened but came up short or malformed is named only when refused is set.
void WarnIfUnusable(const std::filesystem::path& path, const ReadResult& result) {
    if (result.status == ReadResult::kMissing) {
        WarnUnusableFile(path, "missing");
    } else if (result.status == ReadResult::kUnreadable) {
        WarnUnusableFile(path, "unreadable: " + result.why);
    } else if (result.refused) {
        WarnUnusableFile(path, "refused: " + result.why);
    }
}

}  // namespace orbelune
