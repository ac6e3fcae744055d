// A preloaded library that timestamps every flip a program makes through SDL, seen from outside
// the program: set ORBELUNE_PRESENT_LOG to a file and LD_PRELOAD to this library. Each flip
// appends one line, "MONOTONIC_NS REALTIME_NS", written before the flip itself runs.
// It declares the three SDL calls itself (pointers stand for SDL's types), so it needs no SDL
// headers and works on any build of the game.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using UpdateWindowSurface = int (*)(void*);
using UpdateWindowSurfaceRects = int (*)(void*, const void*, int);
using RenderPresent = void (*)(void*);

// Everything is looked up when the library loads, so a stamp is the first thing a flip does.
int logFile = -1;
UpdateWindowSurface nextUpdate = nullptr;
UpdateWindowSurfaceRects nextUpdateRects = nullptr;
RenderPresent nextPresent = nullptr;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Load() {
    if (const char* path = std::getenv("ORBELUNE_PRESENT_LOG")) {
        logFile = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    nextUpdate = Next<UpdateWindowSurface>("SDL_UpdateWindowSurface");
    nextUpdateRects = Next<UpdateWindowSurfaceRects>("SDL_UpdateWindowSurfaceRects");
    nextPresent = Next<RenderPresent>("SDL_RenderPresent");
}

long long Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

void Stamp() {
    const long long monotonic = Nanoseconds(CLOCK_MONOTONIC);
    const long long realtime = Nanoseconds(CLOCK_REALTIME);
    if (logFile < 0) {
        return;
    }
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", monotonic, realtime);
    if (n > 0 && ::write(logFile, line, static_cast<std::size_t>(n)) < 0) {
        return;  // nothing to do: the log is only for whoever reads it
    }
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(void* window) {
    Stamp();
    return nextUpdate ? nextUpdate(window) : -1;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    Stamp();
    return nextUpdateRects ? nextUpdateRects(window, rects, count) : -1;
}

void SDL_RenderPresent(void* renderer) {
    Stamp();
    if (nextPresent) {
        nextPresent(renderer);
    }
}

}  // extern "C"
