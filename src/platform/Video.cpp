/*
 * Shows RGB565 frames in an SDL window, through a streaming texture on an accelerated renderer or
 * by scaling on the processor into the window's own surface. Open makes the window, SetMode fixes
 * the frame size and chooses the path, and Present then takes frames of that size alone. A
 * non-null texture is the mark of the hardware path. The framebuffer path keeps its layout between
 * frames and works it out again when the window surface no longer matches the remembered size.
 */
#include "platform/Video.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Clock.h"
#include "platform/Surface.h"

namespace orbelune {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// A GL renderer that is really Mesa drawing on the processor: scaling through it costs more
// than the whole game.
bool IsSoftwareGl(const std::string& glRenderer) {
    const std::string r = Lower(glRenderer);
    for (const char* name : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe"}) {
        if (r.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Asks the GL context current on this thread, so a renderer must have been created first. An empty
// answer matches no software name and therefore counts as hardware.
std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) {
        return {};
    }
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string{};
}

std::uint32_t Rgb565To888(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 31;
    const std::uint32_t g = (p >> 5) & 63;
    const std::uint32_t b = p & 31;
    // The top bits of each channel are repeated in its low bits so that full intensity stays full:
    // 31 gives 248 | 7 = 255, where a plain shift would stop at 248. The top byte of the result is
    // zero.
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

using Wide16 = std::uint16_t __attribute__((vector_size(16)));
using Wide32 = std::uint32_t __attribute__((vector_size(32)));

// Eight pixels at a time, in plain SIMD.
void ConvertPixels(std::uint32_t* __restrict out, const std::uint16_t* __restrict in, int w) {
    int x = 0;
    // A width of 641 takes 80 rounds here and leaves one pixel for the loop below. The copies
    // through memcpy put no alignment demand on either row.
    for (; x + 8 <= w; x += 8) {
        Wide16 p16;
        std::memcpy(&p16, in + x, sizeof p16);
        const Wide32 p = __builtin_convertvector(p16, Wide32);
        const Wide32 r = (p >> 11) & 31;
        const Wide32 g = (p >> 5) & 63;
        const Wide32 b = p & 31;
        const Wide32 v = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        std::memcpy(out + x, &v, sizeof v);
    }
    for (; x < w; ++x) {
        out[x] = Rgb565To888(in[x]);
    }
}

// One output row: the source row converted once, then picked column by column (nothing
// here may alias, so the loops stay in registers).
void ConvertRow(std::uint32_t* __restrict out, const std::uint16_t* __restrict in, int w,
                std::uint32_t* __restrict converted, const int* __restrict column, int dw) {
    // At equal widths the column table would map each x to itself, so the scratch row is not
    // needed.
    if (dw == w) {
        ConvertPixels(out, in, w);
        return;
    }
    ConvertPixels(converted, in, w);
    for (int x = 0; x < dw; ++x) {
        out[x] = converted[column[x]];
    }
}

}  // namespace

struct Video::Impl {
    VideoOptions options;
    bool videoInited = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    PresentCap cap;
    // Framebuffer path: where the last frame went, and the scaler's tables.
    SDL_Rect placed{};
    // No real surface has a size of -1, so the next framebuffer present is forced to lay out and
    // clear the window.
    int surfaceW = -1;
    int surfaceH = -1;
    // For each output column, the frame column it shows. ScaleInto rebuilds it when its length
    // differs from the picture's width.
    std::vector<int> sourceColumn;
    std::vector<std::uint32_t> row;

    // The texture goes first because destroying a renderer also frees its textures, which would
    // leave this pointer dangling. Clearing the pointers lets the call be repeated and sends
    // Present to the framebuffer path.
    void DestroyRenderer() {
        if (texture) {
            SDL_DestroyTexture(texture);
            texture = nullptr;
        }
        if (renderer) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
    }

    bool TryHardware();
    void PresentHardware(const Surface& frame);
    void PresentFramebuffer(const Surface& frame);
    void ScaleInto(SDL_Surface* target, const Surface& frame);
};

// Either leaves both a renderer and a texture behind and returns true, or leaves neither, so the
// caller can fall back to the window surface. In ORBELUNE_PRESENT, "software" refuses the attempt
// and "gpu" accepts an OpenGL renderer without asking who draws for it; other values leave the
// choice to the checks below.
bool Video::Impl::TryHardware() {
    const char* choice = std::getenv("ORBELUNE_PRESENT");
    const std::string_view wanted = choice ? choice : "";
    if (options.headless || wanted == "software") {
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        return false;
    }
    // Zeroed so that a failed query leaves no flags set; the test below then stops before it reads
    // the null name.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool usable =
        (info.flags & SDL_RENDERER_ACCELERATED) != 0 && std::string_view(info.name) != "software";
    if (usable && std::string_view(info.name).starts_with("opengl") && wanted != "gpu") {
        usable = !IsSoftwareGl(CurrentGlRenderer());
    }
    if (usable) {
        // The texture has the frame's own pixel format and size, so an upload needs no conversion.
        // The logical size makes SDL scale the picture to the window and keep its aspect.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                                    width, height);
        usable = texture && SDL_RenderSetLogicalSize(renderer, width, height) == 0;
    }
    if (!usable) {
        DestroyRenderer();
    }
    return usable;
}

void Video::Impl::PresentHardware(const Surface& frame) {
    SDL_SetTextureScaleMode(
        texture, options.fullscreen || !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN)
                     ? SDL_ScaleModeLinear
                     : SDL_ScaleModeNearest);
    SDL_UpdateTexture(texture, nullptr, frame.Pixels(), frame.Pitch());
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clears the bars around the picture too, since the copy covers only the logical area.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_RenderPresent(renderer);
}

// Nearest-neighbour scale of the RGB565 frame into an XRGB8888 window surface; each distinct
// source row is converted once and repeated rows are copied.
void Video::Impl::ScaleInto(SDL_Surface* target, const Surface& frame) {
    const int dw = placed.w;
    const int dh = placed.h;
    // Comparing lengths is enough here because a new layout empties the table first. With a
    // 640-wide frame shown 1280 wide, column 3 reads 3 * 640 / 1280 = 1.
    if (static_cast<int>(sourceColumn.size()) != dw) {
        sourceColumn.resize(dw);
        for (int x = 0; x < dw; ++x) {
            sourceColumn[x] = static_cast<int>(static_cast<long long>(x) * frame.Width() / dw);
        }
    }
    row.resize(frame.Width());
    auto* base = static_cast<std::uint8_t*>(target->pixels);
    // Matches no source row, so the first output row is converted and lastOut is set before
    // anything copies from it.
    int lastSource = -1;
    std::uint32_t* lastOut = nullptr;
    for (int y = 0; y < dh; ++y) {
        const int sy = static_cast<int>(static_cast<long long>(y) * frame.Height() / dh);
        // The pitch is in bytes and may exceed the visible width, so the row offset is added
        // before the cast to pixels.
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::size_t>(placed.y + y) *
                                                                target->pitch) +
                    placed.x;
        // Source rows come in rising order, so repeats are neighbours: 480 rows shown as 960 give
        // 0, 0, 1, 1 and so on.
        if (sy == lastSource) {
            std::memcpy(out, lastOut, static_cast<std::size_t>(dw) * 4);
            continue;
        }
        ConvertRow(out, frame.Row(sy), frame.Width(), row.data(), sourceColumn.data(), dw);
        lastSource = sy;
        lastOut = out;
    }
}

void Video::Impl::PresentFramebuffer(const Surface& frame) {
    // Fetched anew for each frame, because SDL invalidates the old surface when the window changes
    // size.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) {
        return;
    }
    const bool resized = target->w != surfaceW || target->h != surfaceH;
    if (resized) {
        surfaceW = target->w;
        surfaceH = target->h;
        // The largest picture of the frame's aspect that fits, centred.
        int w = surfaceW;
        // Width is tried first. A 640x480 frame in a 1920x1080 window would need 1440 rows, so the
        // height becomes 1080, the width 1440, and the picture starts at x = 240.
        int h = static_cast<int>(static_cast<long long>(w) * frame.Height() / frame.Width());
        if (h > surfaceH) {
            h = surfaceH;
            w = static_cast<int>(static_cast<long long>(h) * frame.Width() / frame.Height());
        }
        placed = SDL_Rect{(surfaceW - w) / 2, (surfaceH - h) / 2, w, h};
        // The frame's width may have changed while the picture's width did not, which the length
        // test in ScaleInto could not notice.
        sourceColumn.clear();
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    // A very small window can round a side down to nothing: one pixel wide gives a height of 1 *
    // 480 / 640 = 0.
    if (placed.w < 1 || placed.h < 1) {
        return;
    }
    const Uint32 format = target->format->format;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
            return;
        }
        ScaleInto(target, frame);
        if (SDL_MUSTLOCK(target)) {
            SDL_UnlockSurface(target);
        }
    } else {
        // An unusual window format: let SDL convert and scale.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint16_t*>(frame.Pixels()), frame.Width(), frame.Height(), 16,
            frame.Pitch(), SDL_PIXELFORMAT_RGB565);
        if (!source) {
            return;
        }
        // SDL writes the clipped rectangle back into its argument, so it gets a copy and the
        // stored layout stays as computed.
        SDL_Rect to = placed;
        SDL_BlitScaled(source, nullptr, target, &to);
        SDL_FreeSurface(source);
    }
    // A new layout has also repainted the bars, so the whole window is sent; later frames change
    // only the picture.
    if (resized) {
        SDL_UpdateWindowSurface(window);
    } else {
        SDL_UpdateWindowSurfaceRects(window, &placed, 1);
    }
}

Video::Video(VideoOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->cap.fast = options.fast;
    if (impl_->options.scale < 1) {
        impl_->options.scale = 1;
    }
}

// Takes things down in reverse order of creation: renderer, window, then the video subsystem.
// Unlike Destroy, it does not run onDestroy.
Video::~Video() {
    if (impl_->window) {
        impl_->DestroyRenderer();
        SDL_DestroyWindow(impl_->window);
        impl_->window = nullptr;
    }
    if (impl_->videoInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

namespace {

// SDL falls back to a driver that draws nowhere when there is no display; a game nobody can see
// would run for ever. Asked for by name (SDL_VIDEODRIVER), such a driver is the player's choice.
bool NoDisplay() {
    // The driver is known only once the video subsystem is up, so Open asks after initialising it.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                 SDL_strcmp(driver, "dummy") == 0);
    return invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

// Does nothing when a window is already open. The hints are set before the subsystem starts
// because the driver is picked at that moment. After a failure the subsystem stays up, and a later
// call goes on from there without starting it twice.
bool Video::Open(const std::string& title) {
    Impl& m = *impl_;
    if (m.window) {
        return true;
    }
    if (m.options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    // The framebuffer path must be the plain one, never SDL's GL-backed stand-in.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!m.videoInited) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "orbelune: no video: %s\n", SDL_GetError());
            return false;
        }
        m.videoInited = true;
    }
    if (!m.options.headless && NoDisplay()) {
        std::fprintf(stderr,
                     "orbelune: no display to show a window on (DISPLAY and WAYLAND_DISPLAY are "
                     "not set); to play without a window, run with --headless\n");
        return false;
    }
    Uint32 flags = SDL_WINDOW_SHOWN;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int w = 640 * m.options.scale;
    int h = 480 * m.options.scale;
    if (m.options.headless) {
        w = 640;
        h = 480;
    } else if (m.options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made over the whole display from the start: without a window manager (a bare X
        // server) the full-screen flag alone leaves the window where it was created.
        SDL_Rect desktop;
        // If the bounds cannot be read, the centred position and scaled size set above remain.
        if (SDL_GetDisplayBounds(0, &desktop) == 0) {
            x = desktop.x;
            y = desktop.y;
            w = desktop.w;
            h = desktop.h;
        }
    }
    m.window = SDL_CreateWindow(title.c_str(), x, y, w, h, flags);
    if (!m.window) {
        std::fprintf(stderr, "orbelune: no window: %s\n", SDL_GetError());
        return false;
    }
    if (m.options.fullscreen && !m.options.headless) {
        SDL_ShowCursor(SDL_DISABLE);
    }
    return true;
}

// The old renderer must go first, since a window holds one renderer at a time and its surface
// cannot be used beside one. The size is stored before TryHardware, which makes the texture from
// it. False means a bad size, no window, or neither path available.
bool Video::SetMode(int width, int height) {
    Impl& m = *impl_;
    if (!m.window || width < 1 || height < 1) {
        return false;
    }
    m.DestroyRenderer();
    m.width = width;
    m.height = height;
    m.surfaceW = m.surfaceH = -1;
    if (m.TryHardware()) {
        return true;
    }
    return SDL_GetWindowSurface(m.window) != nullptr;
}

void Video::Present(const Surface& frame) {
    Impl& m = *impl_;
    // A frame of another size is dropped, and the wait at the end is skipped with it.
    if (!m.window || frame.Width() != m.width || frame.Height() != m.height) {
        return;
    }
    if (m.texture) {
        m.PresentHardware(frame);
    } else {
        m.PresentFramebuffer(frame);
    }
    m.cap.Wait();
}

void Video::Hide() {
    if (impl_->window) {
        SDL_HideWindow(impl_->window);
    }
}

void Video::ToggleFullscreen() {
    Impl& m = *impl_;
    if (!m.window || m.options.headless) {
        return;
    }
    if (IsFullscreen()) {
        SDL_SetWindowFullscreen(m.window, 0);
        // A window opened full-screen was created at the display's size, so the windowed size has
        // to be given explicitly on the way out.
        SDL_SetWindowSize(m.window, 640 * m.options.scale, 480 * m.options.scale);
        SDL_SetWindowPosition(m.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        SDL_SetWindowFullscreen(m.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        SDL_ShowCursor(SDL_DISABLE);
    }
    // Makes the next framebuffer present lay out again and repaint the bars, even if the surface
    // size comes out the same.
    m.surfaceW = m.surfaceH = -1;
}

void Video::ShowMessage(const std::string& text, const std::string& caption) {
    // Printed and flushed before the box, which blocks until it is dismissed.
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // Headless runs have nobody to press OK; a box would only hang them.
    if (!impl_->options.headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(),
                                 impl_->window);
    }
}

void Video::Destroy() {
    Impl& m = *impl_;
    if (onDestroy) {
        // Taken out of the member before it runs, so a callback that calls Destroy again does not
        // start itself a second time. It runs while the window still exists.
        auto shutdown = std::move(onDestroy);
        onDestroy = nullptr;
        shutdown();
    }
    if (m.window) {
        m.DestroyRenderer();
        SDL_DestroyWindow(m.window);
        m.window = nullptr;
    }
}

bool Video::IsOpen() const {
    return impl_->window != nullptr;
}

std::uint32_t Video::WindowId() const {
    // SDL numbers windows from 1, so 0 matches none.
    return impl_->window ? SDL_GetWindowID(impl_->window) : 0;
}

bool Video::IsFullscreen() const {
    return impl_->window &&
           (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool Video::HardwarePresent() const {
    // True from a SetMode that chose the renderer until the next SetMode or Destroy takes it down.
    return impl_->texture != nullptr;
}

}  // namespace orbelune
