/*
 * Works changed settings into the player's file while keeping the rest of its text. The old text
 * is read whole, updated in memory, and only then put in place of the file, so a failure before
 * that last step leaves the file untouched.
 */
#include "app/SettingsSave.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "app/SettingsUpdate.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

bool Fail(std::string* why, std::string reason) {
    if (why != nullptr) {
        *why = std::move(reason);
    }
    return false;
}

// The file as it is now, or the explained defaults when there is none yet.
bool ReadOld(const std::filesystem::path& file, std::string& text, std::string* why) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        text = DefaultSettingsText();
        return true;
    }
    if (!std::filesystem::is_regular_file(file, ec)) {
        return Fail(why, "it is not a file");
    }
    // Cleared so that a failed read below does not report an error left by some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    text.assign(kMaxSettingsBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends with both the fail and end-of-file flags set, which is
    // the normal case; failing without reaching the end, as when the file did not open, is an
    // error.
    if (in.bad() || (!in && !in.eof())) {
        return Fail(why, std::strerror(errno != 0 ? errno : EIO));
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    // The read asked for one byte over the limit, so 65536 bytes pass and a longer file shows
    // itself as 65537.
    if (text.size() > kMaxSettingsBytes) {
        return Fail(why, "it is larger than " + std::to_string(kMaxSettingsBytes / 1024) +
                             " KiB, so it is left as it is");
    }
    return true;
}

}  // namespace

bool SaveSettings(const std::filesystem::path& file, const Settings& settings, std::string* why) {
    if (file.empty()) {
        return Fail(why, "there is no place for it (neither XDG_CONFIG_HOME nor HOME is set)");
    }
    std::string old;
    if (!ReadOld(file, old, why)) {
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            return Fail(why, ec.message());
        }
    }
    return ReplaceWholeFile(file, UpdateSettingsText(old, settings), why);
}

}  // namespace orbelune
