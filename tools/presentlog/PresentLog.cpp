// A preloaded library that timestamps every flip a program makes through SDL, seen from outside
// the program: set ORBELUNE_PRESENT_LOG to a file and LD_PRELOAD to this library. Each flip
// appends one line, "MONOTONIC_NS REALTIME_NS", written before the flip itself runs. With
// ORBELUNE_PRESENT_CALLS set to a file, each flip also appends the name of the call that made it.
// It declares the SDL calls itself (pointers stand for SDL's types), so it needs no SDL or X
// headers and works on any build of the game. The X server's scaled present is looked up at run
// time through SDL_LoadFunction: its XRenderComposite is handed out wrapped.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

using UpdateWindowSurface = int (*)(void*);
using UpdateWindowSurfaceRects = int (*)(void*, const void*, int);
using RenderPresent = void (*)(void*);
using LoadFunction = void* (*)(void*, const char*);
// XRenderComposite: the display, the operation, three pictures and nine coordinates.
using Composite = void (*)(void*, int, unsigned long, unsigned long, unsigned long, int, int, int,
                           int, int, int, unsigned, unsigned);

// Everything is looked up when the library loads, so a stamp is the first thing a flip does.
int logFile = -1;
int callsFile = -1;
UpdateWindowSurface nextUpdate = nullptr;
UpdateWindowSurfaceRects nextUpdateRects = nullptr;
RenderPresent nextPresent = nullptr;
LoadFunction nextLoadFunction = nullptr;
Composite nextComposite = nullptr;

template <typename F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Load() {
    if (const char* path = std::getenv("ORBELUNE_PRESENT_LOG")) {
        logFile = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (const char* path = std::getenv("ORBELUNE_PRESENT_CALLS")) {
        callsFile = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    nextUpdate = Next<UpdateWindowSurface>("SDL_UpdateWindowSurface");
    nextUpdateRects = Next<UpdateWindowSurfaceRects>("SDL_UpdateWindowSurfaceRects");
    nextPresent = Next<RenderPresent>("SDL_RenderPresent");
    nextLoadFunction = Next<LoadFunction>("SDL_LoadFunction");
}

long long Nanoseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1'000'000'000LL + t.tv_nsec;
}

void Stamp(const char* call) {
    const long long monotonic = Nanoseconds(CLOCK_MONOTONIC);
    const long long realtime = Nanoseconds(CLOCK_REALTIME);
    if (callsFile >= 0) {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "%s\n", call);
        if (n > 0 && ::write(callsFile, line, static_cast<std::size_t>(n)) < 0) {
            callsFile = -1;
        }
    }
    if (logFile < 0) {
        return;
    }
    char line[64];
    const int n = std::snprintf(line, sizeof line, "%lld %lld\n", monotonic, realtime);
    if (n > 0 && ::write(logFile, line, static_cast<std::size_t>(n)) < 0) {
        return;  // nothing to do: the log is only for whoever reads it
    }
}

void StampedComposite(void* display, int op, unsigned long source, unsigned long mask,
                      unsigned long target, int sx, int sy, int mx, int my, int tx, int ty,
                      unsigned w, unsigned h) {
    Stamp("XRenderComposite");
    nextComposite(display, op, source, mask, target, sx, sy, mx, my, tx, ty, w, h);
}

}  // namespace

extern "C" {

void* SDL_LoadFunction(void* library, const char* name) {
    void* found = nextLoadFunction ? nextLoadFunction(library, name) : nullptr;
    if (found && std::strcmp(name, "XRenderComposite") == 0) {
        nextComposite = reinterpret_cast<Composite>(found);
        return reinterpret_cast<void*>(&StampedComposite);
    }
    return found;
}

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

}  // extern "C"
