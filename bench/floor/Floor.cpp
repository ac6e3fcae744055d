// orbelune-floor: what a plain SDL program costs doing the game's job on screen, and nothing
// else. It opens the window the game opens when windowed (its title, the largest whole scale of
// 640 x 480 that fits the desktop, centred, resizable), draws a 640 x 480 RGB565 frame and
// presents it scaled each frame, paced to 18 ms from each frame's start by a sleep and then a
// spin, for a given number of frames, then exits. It links SDL alone, so that bench/floor.sh can
// set the game's figures beside it.
//
//   orbelune-floor [--frames N] [--renderer] [--vsync] [--scale N] [--spin-us N]
//
// Without --renderer the frame goes through SDL's window surface (the game's path without a
// GPU); with it, through an SDL renderer and a streaming texture (the game's GPU path).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFrameW = 640;
constexpr int kFrameH = 480;
constexpr auto kFrame = std::chrono::microseconds(18'000);

struct Options {
    int frames = 700;
    bool renderer = false;
    bool vsync = false;
    int scale = 0;      // 0: the largest that fits, as the game picks it
    int spinUs = 1000;  // the end of each wait that is spun rather than slept
};

bool ReadInt(const char* text, int low, int* out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > 1'000'000'000) {
        return false;
    }
    *out = static_cast<int>(v);
    return true;
}

bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--renderer") {
            o->renderer = true;
        } else if (a == "--vsync") {
            o->renderer = true;
            o->vsync = true;
        } else if (a == "--frames" && hasValue) {
            if (!ReadInt(argv[++i], 1, &o->frames)) {
                return false;
            }
        } else if (a == "--scale" && hasValue) {
            if (!ReadInt(argv[++i], 1, &o->scale)) {
                return false;
            }
        } else if (a == "--spin-us" && hasValue) {
            if (!ReadInt(argv[++i], 0, &o->spinUs)) {
                return false;
            }
        } else {
            return false;
        }
    }
    return true;
}

// A picture that changes every frame, so that nothing can skip a present as unchanged.
void Draw(std::uint16_t* pixels, int pitchPixels, int frame) {
    for (int y = 0; y < kFrameH; ++y) {
        std::uint16_t* row = pixels + y * pitchPixels;
        const auto green = static_cast<std::uint16_t>(((y + frame) & 63) << 5);
        for (int x = 0; x < kFrameW; ++x) {
            row[x] = static_cast<std::uint16_t>((((x + frame) >> 2) & 31) << 11) | green |
                     static_cast<std::uint16_t>((x ^ y) & 31);
        }
    }
}

// Sleeps, then spins out the rest, until `until`.
void WaitUntil(Clock::time_point until, std::chrono::microseconds spin) {
    const Clock::time_point wake = until - spin;
    if (Clock::now() < wake) {
        std::this_thread::sleep_until(wake);
    }
    while (Clock::now() < until) {
    }
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_Surface* frame = nullptr;      // the RGB565 picture the window-surface path shows
    SDL_Surface* converted = nullptr;  // the same in the window's format, at its own size

    ~Window() {
        if (converted) {
            SDL_FreeSurface(converted);
        }
        if (frame) {
            SDL_FreeSurface(frame);
        }
        if (texture) {
            SDL_DestroyTexture(texture);
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
        }
        if (window) {
            SDL_DestroyWindow(window);
        }
    }
};

bool Open(const Options& o, Window* w) {
    // The window surface must be X's own, not SDL's GL-backed stand-in, as in the game.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    int scale = o.scale;
    if (scale < 1) {
        SDL_Rect usable{0, 0, kFrameW, kFrameH};
        SDL_GetDisplayUsableBounds(0, &usable);
        scale = std::max(1, std::min(usable.w / kFrameW, usable.h / kFrameH));
    }
    w->window =
        SDL_CreateWindow("Orbelune", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kFrameW * scale, kFrameH * scale, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!w->window) {
        return false;
    }
    if (o.renderer) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
        w->renderer = SDL_CreateRenderer(w->window, -1, o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        w->texture = w->renderer ? SDL_CreateTexture(w->renderer, SDL_PIXELFORMAT_RGB565,
                                                     SDL_TEXTUREACCESS_STREAMING, kFrameW, kFrameH)
                                 : nullptr;
        return w->texture && SDL_RenderSetLogicalSize(w->renderer, kFrameW, kFrameH) == 0;
    }
    const SDL_Surface* target = SDL_GetWindowSurface(w->window);
    if (!target) {
        return false;
    }
    w->frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 16, SDL_PIXELFORMAT_RGB565);
    w->converted = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, target->format->format);
    return w->frame && w->converted;
}

void Present(Window& w, int frame) {
    if (w.renderer) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) == 0) {
            Draw(static_cast<std::uint16_t*>(pixels), pitch / 2, frame);
            SDL_UnlockTexture(w.texture);
        }
        SDL_RenderClear(w.renderer);
        SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
        SDL_RenderPresent(w.renderer);
        return;
    }
    SDL_Surface* target = SDL_GetWindowSurface(w.window);
    if (!target) {
        return;
    }
    Draw(static_cast<std::uint16_t*>(w.frame->pixels), w.frame->pitch / 2, frame);
    // Converted first, then stretched in the window's format: SDL's one-blit conversion and
    // scale goes pixel by pixel through its generic blitter, ten times slower here.
    SDL_BlitSurface(w.frame, nullptr, w.converted, nullptr);
    SDL_BlitScaled(w.converted, nullptr, target, nullptr);
    SDL_UpdateWindowSurface(w.window);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, &o)) {
        std::fprintf(stderr,
                     "usage: orbelune-floor [--frames N] [--renderer] [--vsync] [--scale N] "
                     "[--spin-us N]\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "orbelune-floor: no video: %s\n", SDL_GetError());
        return 2;
    }
    int status = 0;
    {
        Window w;
        if (!Open(o, &w)) {
            std::fprintf(stderr, "orbelune-floor: no window: %s\n", SDL_GetError());
            status = 2;
        }
        const std::chrono::microseconds spin(o.spinUs);
        for (int frame = 0; status == 0 && frame < o.frames; ++frame) {
            const Clock::time_point start = Clock::now();
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    status = 1;
                }
            }
            Present(w, frame);
            // A vsync present has waited for the display already.
            if (!o.vsync) {
                WaitUntil(start + kFrame, spin);
            }
        }
    }
    SDL_Quit();
    return status == 1 ? 0 : status;
}
