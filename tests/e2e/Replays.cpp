/*
 * Runs the game binary through a shell in its own folders and turns what it leaves behind into
 * values a test can compare. A key script goes to a file, the command line is put together with
 * each path quoted, and the trace is read back into the result. The other functions write such
 * scripts, pick frames out of a trace and count lines of output.
 */
#include "e2e/Replays.h"

namespace orbelune::e2e {

// A single quote can't stand inside single quotes, so each one closes the string, adds an escaped
// quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (const char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

GameRun Isolated::Run(const std::string& script, const std::vector<std::string>& args,
                      const std::string& trace, const std::vector<std::string>& mode) const {
    std::filesystem::create_directories(Home());
    const auto scriptFile = dir / "script.txt";
    // The temporary stream closes at the end of the statement, so the script is on disk before the
    // command starts.
    std::ofstream(scriptFile) << script;
    std::string command = "env -u XDG_DATA_HOME HOME=" + Quote(Home().string()) +
                          " XDG_STATE_HOME=" + Quote((dir / "state").string()) +
                          " XDG_CONFIG_HOME=" + Quote((dir / "config").string()) +
                          " XDG_PICTURES_DIR=" + Quote((dir / "pictures").string()) + " " +
                          Quote(ORBELUNE_BINARY);
    for (const std::string& m : mode) {
        command += " " + m;
    }
    command += " --data " + Quote(PackDir()) + " --input " + Quote(scriptFile.string());
    if (!trace.empty()) {
        // Tests reuse one trace name; without this, a run that writes no trace would return the
        // previous run's rows.
        std::filesystem::remove(trace);
        command += " --trace " + Quote(trace);
    }
    for (const std::string& a : args) {
        command += " " + Quote(a);
    }
    GameRun run = RunShell(command);
    if (!trace.empty() && std::filesystem::exists(trace)) {
        run.trace = ReadTrace(trace);
    }
    return run;
}

void Isolated::KeepGames() const {
    std::filesystem::create_directories(Config().parent_path());
    std::ofstream(Config()) << "[scores]\nkeep = yes\n";
}

std::string Weave(long start, long frames) {
    std::ostringstream s;
    s << start << " Return down\n" << start + 1 << " Return up\n" << start << " Space down\n";
    // The last round may end past `start + frames`: Weave(710, 290) starts rounds at 712, 812 and
    // 912 and releases Down at 1012. Space is never released here.
    for (long pass = start + 2; pass < start + frames; pass += 100) {
        s << pass << " Up down\n" << pass + 50 << " Up up\n";
        s << pass + 50 << " Down down\n" << pass + 100 << " Down up\n";
    }
    return s.str();
}

std::vector<TraceRow> GameFrames(const std::vector<TraceRow>& trace, long from, long to) {
    std::vector<TraceRow> frames;
    for (long i = from; i < static_cast<long>(trace.size()) && (to < 0 || i < to); ++i) {
        if (trace[i].mode == "game" && trace[i]["paused"] == 0) {
            frames.push_back(trace[i]);
        }
    }
    return frames;
}

int Lines(const std::string& text, const std::string& part) {
    int n = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        n += line.find(part) != std::string::npos ? 1 : 0;
    }
    return n;
}

}  // namespace orbelune::e2e
