/*
 * Turns an ended game into replay text once and hands that same text to each place that takes it:
 * the recording, the kept games and, in the browser, the page. The recording comes first and is
 * made even for a game that was quit; such a game then stops there. For the others one line is
 * built up along the way, with the recording's part held back to the end.
 */
#include "app/FinishedGames.h"

#include "app/KeptGames.h"
#include "app/ReplayLink.h"
#include "platform/browser/Browser.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

// 11, 12 and 13 take "th" in every hundred, so the last two digits are tested before the last one:
// 21 gives 21st, 111 gives 111th.
std::string Ordinal(int n) {
    const int tens = n % 100;
    const char* suffix = "th";
    if (tens < 11 || tens > 13) {
        suffix = n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    }
    return std::to_string(n) + suffix;
}

}  // namespace

FinishedGames::FinishedGames(std::optional<std::string> recordFile,
                             std::filesystem::path keptFolder)
    : recordFile_(std::move(recordFile)), keptFolder_(std::move(keptFolder)) {}

std::filesystem::path FinishedGames::NumberedFile(const std::filesystem::path& file, int n) {
    // A device or a pipe takes every game, one after another.
    if (n <= 1 || IsOtherThanFile(file)) {
        return file;
    }
    std::filesystem::path numbered = file;
    // Only the last part of the path changes: out/run.dat with n 3 becomes out/run-3.dat.
    numbered.replace_filename(file.stem().string() + "-" + std::to_string(n) +
                              file.extension().string());
    return numbered;
}

bool FinishedGames::CheckRecordFile(std::ostream& err) const {
    std::string why;
    if (recordFile_ && !CanWriteFile(*recordFile_, &why)) {
        err << "orbelune: cannot write the recording " << *recordFile_ << ": " << why << "\n";
        return false;
    }
    return true;
}

void FinishedGames::Finished(const Replay& replay, bool keep, std::ostream& err) {
    const std::string text = ReplayText(replay);
    std::string recorded;
    if (recordFile_) {
        // The count goes up before the write, so a game whose recording fails still uses up its
        // number.
        const std::filesystem::path file = NumberedFile(*recordFile_, ++recorded_);
        std::string why;
        if (ReplaceWholeFile(file, text, &why)) {
            recorded = "; recorded in " + file.string();
        } else {
            err << "orbelune: could not write the recording " << file.string() << ": " << why
                << "\n";
            // Stays set for the session, even if later recordings succeed.
            recordFailed_ = true;
        }
    }
    // A game the program ended in the middle has no score to tell or keep.
    if (replay.end == GameEnd::kQuit) {
        return;
    }
    std::string line = std::string(GameEndText(replay.end)) + " in stage " +
                       std::to_string(replay.endStage) + ", score " + std::to_string(replay.score);
    if (keep && !keptFolder_.empty()) {
        const KeptGames::Kept kept = KeptGames(keptFolder_).Keep(replay, text, err);
        if (kept.ok) {
            line += kept.place > 0
                        ? ", the " + Ordinal(kept.place) + " best kept"
                        : ", not among the " + std::to_string(ScoreTable::kSize) + " best kept";
            BrowserGamesKept();
        } else {
            line += ", not kept";  // the line before says why
        }
    }
    line += recorded;
    if constexpr (kInBrowser) {
        const std::string link = LinkText(text);
        // A link above kMaxLinkBytes is offered as an empty string; the replay text itself is
        // still passed.
        BrowserOfferReplay(text, link.size() <= kMaxLinkBytes ? link : std::string());
    }
    // Standard error is used only when BrowserSay returns false.
    if (!BrowserSay(line)) {
        err << "orbelune: " << line << "\n";
    }
}

}  // namespace orbelune
