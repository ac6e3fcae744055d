#include "platform/files/FileWarnings.h"

#include <mutex>
#include <set>
#include <string>

namespace orbelune {

namespace {

// The one piece of process state the readers share: a diagnostic stream and the files already
// named on it. It never changes what the game does.
struct Warnings {
    std::mutex mutex;
    std::ostream* out = nullptr;
    std::set<std::string> named;
};

Warnings& TheWarnings() {
    static Warnings warnings;
    return warnings;
}

}  // namespace

void SetFileWarnings(std::ostream* out) {
    Warnings& w = TheWarnings();
    std::lock_guard lock(w.mutex);
    w.out = out;
    w.named.clear();
}

void WarnUnusableFile(const std::filesystem::path& file, std::string_view why) {
    Warnings& w = TheWarnings();
    std::lock_guard lock(w.mutex);
    if (w.out == nullptr || !w.named.insert(file.string()).second) {
        return;
    }
    *w.out << "orbelune: " << file.string() << ": " << why << std::endl;
}

}  // namespace orbelune
