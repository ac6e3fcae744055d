/*
 * Runs the game binary through a shell and hands back its exit status, its output and, on request,
 * its parsed trace. RunIsolated goes through RunGame and RunGame through RunBinary, which writes
 * the input script into the caller's folder, builds the command line and leaves its execution to
 * RunShell. The trace is parsed only after RunShell returns, when the shell has ended.
 */
#include "e2e/Harness.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace orbelune::e2e {

namespace {

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

}  // namespace

std::string PackDir() {
    return ORBELUNE_PACK_DIR;
}

bool PackExists() {
    return std::filesystem::exists(std::filesystem::path(PackDir()) / "Image");
}

std::vector<std::string> WithPack(std::vector<std::string> args) {
    if (PackExists()) {
        args.insert(args.begin(), {"--data", PackDir()});
    }
    return args;
}

GameRun RunGame(const TempDir& dir, const std::string& script, const std::vector<std::string>& args,
                bool withTrace) {
    return RunBinary(dir, script, "", {"--headless", "--fast"}, args, withTrace);
}

// The variables are set in the test process itself, so the child inherits them, and so do later
// runs until they are set again.
GameRun RunIsolated(const TempDir& dir, const std::string& script, std::vector<std::string> args) {
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (dir / "pictures").c_str(), 1);
    return RunGame(dir, script, WithPack(std::move(args)));
}

GameRun RunShell(const std::string& command) {
    GameRun run;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    // Reads to end of file before pclose, so a child with much output never blocks on a full pipe.
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        run.output.append(buffer.data(), n);
    }
    const int raw = ::pclose(pipe);
    // A shell ended by a signal has no exit status and gives -1, the same as a pipe that could not
    // be opened.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

GameRun RunBinary(const TempDir& dir, const std::string& script, const std::string& environment,
                  const std::vector<std::string>& mode, const std::vector<std::string>& args,
                  bool withTrace) {
    GameRun run;
    const auto scriptFile = dir / "input.txt";
    const auto traceFile = dir / "trace.jsonl";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the binary starts.
    std::ofstream(scriptFile) << script;
    std::string command = environment + " " + Quote(ORBELUNE_BINARY);
    for (const std::string& m : mode) {
        command += ' ';
        command += m;
    }
    command += " --seed 7 --input ";
    command += Quote(scriptFile.string());
    if (withTrace) {
        command += " --trace ";
        command += Quote(traceFile.string());
    }
    for (const std::string& a : args) {
        command += ' ';
        command += Quote(a);
    }
    // This replaces the whole result, so the trace has to be filled in afterwards.
    run = RunShell(command);
    if (withTrace && std::filesystem::exists(traceFile)) {
        run.trace = ReadTrace(traceFile);
    }
    return run;
}

std::vector<TraceRow> ReadTrace(const std::filesystem::path& file) {
    std::vector<TraceRow> rows;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        TraceRow row;
        std::size_t i = 0;
        // Each turn starts at a key's opening quote and leaves i just past the value: for "x":12,
        // the number is read from p, used is 2, and the next search finds the following key.
        while ((i = line.find('"', i)) != std::string::npos) {
            const std::size_t end = line.find('"', i + 1);
            const std::string key = line.substr(i + 1, end - i - 1);
            std::size_t p = end + 2;  // past the quote and the colon
            if (line[p] == '"') {
                const std::size_t close = line.find('"', p + 1);
                row.mode = line.substr(p + 1, close - p - 1);
                i = close + 1;
            } else if (line[p] == '[') {
                const std::size_t close = line.find(']', p);
                std::stringstream list(line.substr(p + 1, close - p - 1));
                std::string item;
                // An empty list yields no item, so snd stays empty.
                while (std::getline(list, item, ',')) {
                    row.snd.push_back(std::stoi(item));
                }
                i = close + 1;
            } else {
                std::size_t used = 0;
                row.v[key] = std::stol(line.substr(p), &used);
                i = p + used;
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace orbelune::e2e
