/*
 * Does the work of the command-line options that need a replay or the score table but no running
 * game. Each function opens its source first and returns a nonzero status with a message on `err`
 * if that fails. The export and the link both get their replay from OpenReplay. Only the results
 * asked for go to `out`, so it can be piped while notes and errors stay on `err`.
 */
#include "app/ReplayCommands.h"

#include "app/KeptGames.h"
#include "app/ReplayLink.h"
#include "app/ReplaySource.h"
#include "platform/files/WholeFile.h"

namespace orbelune {

namespace {

constexpr int kCannotStart = 2;
constexpr int kOutputFailed = 3;

}  // namespace

int PrintScores(const std::filesystem::path& keptFolder, std::ostream& out, std::ostream& err) {
    if (keptFolder.empty()) {
        err << "orbelune: no state folder (neither XDG_STATE_HOME nor HOME is set)\n";
        return 1;
    }
    const KeptGames kept(keptFolder);
    const ScoreTableRead read = kept.Table();
    if (!read.table) {
        err << "orbelune: the score table " << kept.TableFile().string()
            << " cannot be used: " << read.error << "\n";
        return 1;
    }
    out << ScoreListing(*read.table, kept.ReplayFolder().string());
    return 0;
}

int ExportDemo(const std::string& replay, const std::filesystem::path& file,
               const std::filesystem::path& keptFolder, std::ostream& err) {
    const ReplaySource source = OpenReplay(replay, keptFolder);
    if (!source.replay) {
        err << "orbelune: cannot export " << source.error << "\n";
        return kCannotStart;
    }
    std::string demo;
    long frame = 0;
    for (const MoveRun& run : source.replay->moves) {
        // A run has one letter, so it is decoded once and its line repeated with a new frame
        // number.
        const FrameMoves moves = MovesOfCode(run.code);
        for (int k = 0; k < run.frames; ++k) {
            demo += DemoLine(frame++, moves);
        }
    }
    std::string why;
    // The text is complete before the file is touched.
    if (!ReplaceWholeFile(file, demo, &why)) {
        err << "orbelune: could not write the demo " << file.string() << ": " << why << "\n";
        return kOutputFailed;
    }
    err << "orbelune: wrote the " << frame << " frames of " << source.name << " to "
        << file.string() << " as a demo\n";
    return 0;
}

int PrintLink(const std::string& replay, const std::filesystem::path& keptFolder, std::ostream& out,
              std::ostream& err) {
    const ReplaySource source = OpenReplay(replay, keptFolder);
    if (!source.replay) {
        err << "orbelune: cannot link " << source.error << "\n";
        return kCannotStart;
    }
    const std::string link = LinkText(ReplayText(*source.replay));
    out << link << "\n";
    // A long link is still printed and still counts as success; this is only a warning. The sizes
    // are whole KiB, rounded down.
    if (link.size() > kMaxLinkBytes) {
        err << "orbelune: the link is " << link.size() / 1024 << " KiB, longer than the "
            << kMaxLinkBytes / 1024 << " KiB many programs take in an address\n";
    }
    return 0;
}

}  // namespace orbelune
