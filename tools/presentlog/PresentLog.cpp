// A preloaded library that timestamps every flip a program makes through SDL, seen from outside
// the program: set ORBELUNE_PRESENT_LOG to a file and LD_PRELOAD to this library. Each flip
// appends one line, "MONOTONIC_NS REALTIME_NS", written before the flip itself runs. With
// ORBELUNE_PRESENT_CALLS set to a file, each flip also appends the name of the call that made it.
// With ORBELUNE_FRAME_LOG set to a file, the first SDL_PollEvent after each flip appends a line
// of the same form: the game's main loop reads the events between one frame's end and the next
// frame's start. It declares the SDL calls itself (pointers stand for SDL's types), so it needs
// no SDL headers and works on any build of the game.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using UpdateWindowSurface = int (*)(void*);
using UpdateWindowSurfaceRects = int (*)(void*, const void*, int);
using RenderPresent = void (*)(void*);
using PollEvent = int (*)(void*);

// Everything is looked up when the library loads, so a stamp is the first thing a flip does.
int logFile = -1;
int callsFile = -1;
int frameFile = -1;
UpdateWindowSurface nextUpdate = nullptr;
UpdateWindowSurfaceRects nextUpdateRects = nullptr;
RenderPresent nextPresent = nullptr;
PollEvent nextPoll = nullptr;
// A flip has come since the last stamped poll (SDL's own threads never poll).
std::atomic<bool> flippedSincePoll{false};

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

int OpenLog(const char* variable) {
    const char* path = std::getenv(variable);
    return path ? ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
}

__attribute__((constructor)) void Load() {
    logFile = OpenLog("ORBELUNE_PRESENT_LOG");
    callsFile = OpenLog("ORBELUNE_PRESENT_CALLS");
    frameFile = OpenLog("ORBELUNE_FRAME_LOG");
    nextUpdate = Next<UpdateWindowSurface>("SDL_UpdateWindowSurface");
    nextUpdateRects = Next<UpdateWindowSurfaceRects>("SDL_UpdateWindowSurfaceRects");
    nextPresent = Next<RenderPresent>("SDL_RenderPresent");
    nextPoll = Next<PollEvent>("SDL_PollEvent");
}

long long Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

// Appends the line; a log that cannot be written is dropped (it is only for whoever reads it).
void Write(int& file, const char* line, int n) {
    if (file >= 0 && n > 0 && ::write(file, line, static_cast<std::size_t>(n)) < 0) {
        file = -1;
    }
}

void StampTimes(int& file) {
    const long long monotonic = Nanoseconds(CLOCK_MONOTONIC);
    const long long realtime = Nanoseconds(CLOCK_REALTIME);
    char line[64];
    Write(file, line, std::snprintf(line, sizeof line, "%lld %lld\n", monotonic, realtime));
}

void Stamp(const char* call) {
    StampTimes(logFile);
    char line[64];
    Write(callsFile, line, std::snprintf(line, sizeof line, "%s\n", call));
    flippedSincePoll = true;
}

}  // namespace

extern "C" {

int SDL_UpdateWindowSurface(void* window) {
    Stamp("SDL_UpdateWindowSurface");
    return nextUpdate ? nextUpdate(window) : -1;
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int count) {
    Stamp("SDL_UpdateWindowSurfaceRects");
    return nextUpdateRects ? nextUpdateRects(window, rects, count) : -1;
}

void SDL_RenderPresent(void* renderer) {
    Stamp("SDL_RenderPresent");
    if (nextPresent) {
        nextPresent(renderer);
    }
}

int SDL_PollEvent(void* event) {
    if (flippedSincePoll.exchange(false)) {
        StampTimes(frameFile);
    }
    return nextPoll ? nextPoll(event) : 0;
}

}  // extern "C"
