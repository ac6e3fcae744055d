#include "platform/video/Video.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

#include "internal/DisplayReach.h"
#include "internal/FrameScaler.h"
#include "internal/Placement.h"
#include "platform/browser/Browser.h"
#include "platform/files/Text.h"
#include "platform/image/Surface.h"
#include "platform/pacing/Clock.h"
#include "platform/sdl/SdlHandles.h"

namespace orbelune {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The game's picture, which the window's scale multiplies (SetMode names it later).
constexpr int kPictureW = 640;
constexpr int kPictureH = 480;
// More than any window manager's frame on each side: a window with this much room around it
// fits however it is framed.
constexpr int kFrameRoom = 64;
// How long a window manager may take to report the frame it put round a new window.
constexpr Uint32 kFrameWaitMs = 50;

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

std::string CurrentGlRenderer() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) {
        return {};
    }
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string{};
}

// Mesa on Linux draws on the processor unless it has a GPU device to open; the probe looks
// for one before any renderer is made, since making one (and its rasteriser threads) only to
// refuse it costs more than the rest of start-up.
bool GpuDeviceThere() {
    if (const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
        forced && *forced && *forced != '0') {
        return false;
    }
    std::error_code error;
    for (const char* node : {"/dev/dri/renderD128", "/dev/dri/card0", "/dev/nvidia0"}) {
        if (std::filesystem::exists(node, error)) {
            return true;
        }
    }
    return false;
}

// A render driver SDL would pick that is not its own software one.
bool AcceleratedDriverThere() {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::string_view(info.name) != "software") {
            return true;
        }
    }
    return false;
}

// The first display less its panels, where SDL can tell it.
std::optional<SDL_Rect> UsableArea() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1) {
        return std::nullopt;
    }
    return usable;
}

// Whether a window manager runs on the window's X display: such a manager names its check
// window on the root window. A bare X server has none, and then nobody answers a full-screen
// request while SDL waits 100 ms for the answer. Anything but X, or an answer that cannot be
// had, counts as a manager: the full-screen request is then made as usual.
bool WindowManagerRuns(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return true;
    }
    // The X library SDL itself uses, already loaded; the game does not link it.
    void* x11 = SDL_LoadObject("libX11.so.6");
    if (!x11) {
        return true;
    }
    const auto find = [x11](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            SDL_LoadFunction(x11, name));
    };
    decltype(&XInternAtom) internAtom = nullptr;
    decltype(&XDefaultRootWindow) rootWindow = nullptr;
    decltype(&XGetWindowProperty) getProperty = nullptr;
    decltype(&XFree) release = nullptr;
    find(internAtom, "XInternAtom");
    find(rootWindow, "XDefaultRootWindow");
    find(getProperty, "XGetWindowProperty");
    find(release, "XFree");
    bool runs = true;
    if (internAtom && rootWindow && getProperty && release) {
        Display* display = info.info.x11.display;
        // Made only if missing: a display no manager ever ran on has no such atom at all.
        const Atom check = internAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
        Atom type = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* value = nullptr;
        runs = check != None &&
               getProperty(display, rootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &after, &value) == Success &&
               type == XA_WINDOW && count == 1;
        if (value) {
            release(value);
        }
    }
    SDL_UnloadObject(x11);
    return runs;
#else
    (void)window;
    return true;
#endif
}

}  // namespace

struct Video::Impl {
    VideoOptions options;
    bool videoInited = false;
    // Declared so that they go in the order SDL needs: texture, renderer, then window.
    SdlWindow window;
    SdlRenderer renderer;
    SdlTexture texture;
    int width = 0;
    int height = 0;
    int windowScale = 1;  // the scale of the window when not full screen
    // The window's place and size before it last went full screen, to go back to.
    std::optional<SDL_Rect> windowed;
    bool windowedMaximized = false;
    Borders decorations;  // the window manager's frame round the window, once known
    // Full screen on a display without a window manager: the window itself covers the display,
    // since a full-screen request would go unanswered.
    bool coversDisplay = false;
    // Menus and credits run one frame per present; a game frame keeps its own pace.
    PresentCap cap;
    bool pacedByPresents = true;
    // Window surface path: where the last frame went, and the scaler.
    Placement placed{};
    int surfaceW = -1;
    int surfaceH = -1;
    FrameScaler scaler;

    // The next present paints the whole window.
    void Repaint() { surfaceW = surfaceH = -1; }

    void DestroyRenderer() {
        texture.reset();
        renderer.reset();
    }
    void DestroyWindow() {
        DestroyRenderer();
        window.reset();
    }

    // The scale asked for (0: the largest), as far as the window shows whole in `usable` inside
    // `frame`; without a desktop to fit, the scale asked for.
    static int FittingScale(int wanted, const std::optional<SDL_Rect>& usable,
                            const Borders& frame) {
        return usable ? ScaleThatFits(wanted, usable->w, usable->h, frame, kPictureW, kPictureH)
                      : std::max(1, wanted);
    }
    Borders FrameBorders(const SDL_Rect& usable);
    void FitInFrame(const SDL_Rect& usable);
    void SayScaleLowered(const SDL_Rect& usable) const;
    void RememberWindow();
    void BackToWindow();
    bool WantHardware() const;
    bool TryHardware();
    bool WholeScale() const;
    void PresentHardware(const Surface& frame);
    void PresentFramebuffer(const Surface& frame);
};

bool Video::Impl::WholeScale() const {
    return options.integerScale &&
           (coversDisplay || (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0);
}

// The frame the window manager put round the window. SDL learns it from the manager's events
// after the window is mapped; they are waited for only where the frame could matter.
Borders Video::Impl::FrameBorders(const SDL_Rect& usable) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    const bool roomy = w + 2 * kFrameRoom <= usable.w && h + 2 * kFrameRoom <= usable.h;
    const bool wait = !roomy && WindowManagerRuns(window.get());
    const Uint32 start = SDL_GetTicks();
    Borders b;
    for (;;) {
        SDL_PumpEvents();
        if (SDL_GetWindowBordersSize(window.get(), &b.top, &b.left, &b.bottom, &b.right) != 0) {
            return {};
        }
        if (b != Borders{} || !wait || SDL_GetTicks() - start >= kFrameWaitMs) {
            return b;
        }
        SDL_Delay(2);
    }
}

// A window that does not show whole in the usable area (its title bar off the screen) is made
// smaller, a whole scale at a time, and moved into the area.
void Video::Impl::FitInFrame(const SDL_Rect& usable) {
    decorations = FrameBorders(usable);
    const Borders& b = decorations;
    const int fitted = ScaleThatFits(windowScale, usable.w, usable.h, b, kPictureW, kPictureH);
    const int w = kPictureW * fitted;
    const int h = kPictureH * fitted;
    const Placement area{usable.x, usable.y, usable.w, usable.h};
    Placement now{0, 0, w, h};
    SDL_GetWindowPosition(window.get(), &now.x, &now.y);
    if (fitted == windowScale && ShowsWhole(area, b, now)) {
        return;
    }
    windowScale = fitted;
    SDL_SetWindowSize(window.get(), w, h);
    const Placement place = CentreWindow(area, b, w, h);
    SDL_SetWindowPosition(window.get(), place.x, place.y);
}

// One line for a scale that was asked for and did not fit.
void Video::Impl::SayScaleLowered(const SDL_Rect& usable) const {
    SDL_Rect screen = usable;
    SDL_GetDisplayBounds(0, &screen);
    const int askedW = kPictureW * options.scale;
    const int askedH = kPictureH * options.scale;
    std::string titled;
    if (decorations.top > 0) {
        titled = ", " + std::to_string(askedH + decorations.top) + " high with its title bar";
    }
    std::fprintf(stderr,
                 "orbelune: scale %d (a %d × %d window%s) does not fit the %d × %d screen: the "
                 "window is at scale %d (%d × %d)\n",
                 options.scale, askedW, askedH, titled.c_str(), screen.w, screen.h, windowScale,
                 kPictureW * windowScale, kPictureH * windowScale);
}

void Video::Impl::RememberWindow() {
    SDL_Rect r{};
    SDL_GetWindowPosition(window.get(), &r.x, &r.y);
    SDL_GetWindowSize(window.get(), &r.w, &r.h);
    windowed = r;
    windowedMaximized = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_MAXIMIZED) != 0;
}

// The window as the player left it; one that started full screen gets its scale, centred.
void Video::Impl::BackToWindow() {
    if (windowed) {
        SDL_SetWindowSize(window.get(), windowed->w, windowed->h);
        SDL_SetWindowPosition(window.get(), windowed->x, windowed->y);
        // Full screen took the maximised state's place with the window manager.
        if (windowedMaximized) {
            SDL_MaximizeWindow(window.get());
        }
    } else {
        SDL_SetWindowSize(window.get(), kPictureW * windowScale, kPictureH * windowScale);
        SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        // Its frame is known only now that it is a window.
        if (const std::optional<SDL_Rect> usable = UsableArea(); usable && !kInBrowser) {
            const int before = windowScale;
            FitInFrame(*usable);
            if (windowScale < before && options.scale > windowScale) {
                SayScaleLowered(*usable);
            }
        }
    }
}

// Decided from what SDL and the system report, before anything is created.
bool Video::Impl::WantHardware() const {
    const char* choice = std::getenv("ORBELUNE_PRESENT");
    const std::string_view wanted = choice ? choice : "";
    if (options.headless || wanted == "software") {
        return false;
    }
    if (wanted == "gpu") {
        return true;
    }
    if (!AcceleratedDriverThere()) {
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver ? driver : "";
    if (name == "dummy" || name == "offscreen") {
        return false;
    }
    if (name == "x11" || name == "wayland" || name == "kmsdrm") {
        return GpuDeviceThere();
    }
    return true;
}

bool Video::Impl::TryHardware() {
    if (!WantHardware()) {
        return false;
    }
    const char* choice = std::getenv("ORBELUNE_PRESENT");
    const bool forced = choice && std::string_view(choice) == "gpu";
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
    if (!renderer) {
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer.get(), &info);
    bool usable =
        (info.flags & SDL_RENDERER_ACCELERATED) != 0 && std::string_view(info.name) != "software";
    // A GPU device can still leave GL on the processor (a virtual X server, say).
    if (usable && std::string_view(info.name).starts_with("opengl") && !forced) {
        usable = !IsSoftwareGl(CurrentGlRenderer());
    }
    if (usable) {
        texture.reset(SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGB565,
                                        SDL_TEXTUREACCESS_STREAMING, width, height));
        usable = texture && SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest) == 0 &&
                 SDL_RenderSetLogicalSize(renderer.get(), width, height) == 0;
    }
    if (!usable) {
        DestroyRenderer();
    }
    return usable;
}

void Video::Impl::PresentHardware(const Surface& frame) {
    SDL_RenderSetIntegerScale(renderer.get(), WholeScale() ? SDL_TRUE : SDL_FALSE);
    SDL_UpdateTexture(texture.get(), nullptr, frame.Pixels(), frame.Pitch());
    SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer.get());
    SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
    SDL_RenderPresent(renderer.get());
}

void Video::Impl::PresentFramebuffer(const Surface& frame) {
    SDL_Surface* target = SDL_GetWindowSurface(window.get());
    if (!target) {
        return;
    }
    // A surface SDL has made anew holds whatever its memory held, also at the same size (on
    // Wayland, when the window goes full screen): it is painted whole once, borders and all.
    const bool fresh = target->userdata != this || target->w != surfaceW || target->h != surfaceH;
    if (fresh) {
        target->userdata = this;
        surfaceW = target->w;
        surfaceH = target->h;
        placed = PlacePicture(surfaceW, surfaceH, frame.Width(), frame.Height(), WholeScale());
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    }
    if (placed.w < 1 || placed.h < 1) {
        return;
    }
    SDL_Rect to{placed.x, placed.y, placed.w, placed.h};
    const Uint32 format = target->format->format;
    const bool redHigh = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    const bool redLow = format == SDL_PIXELFORMAT_BGR888 || format == SDL_PIXELFORMAT_ABGR8888;
    if (redHigh || redLow) {
        if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) {
            return;
        }
        scaler.Scale(frame, static_cast<std::uint8_t*>(target->pixels), target->pitch, placed,
                     redLow);
        if (SDL_MUSTLOCK(target)) {
            SDL_UnlockSurface(target);
        }
    } else {
        // An unusual window format: let SDL convert and scale.
        const SdlSurface source(SDL_CreateRGBSurfaceWithFormatFrom(
            const_cast<std::uint16_t*>(frame.Pixels()), frame.Width(), frame.Height(), 16,
            frame.Pitch(), SDL_PIXELFORMAT_RGB565));
        if (!source) {
            return;
        }
        SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
        SDL_BlitScaled(source.get(), nullptr, target, &to);
    }
    if constexpr (kInBrowser) {
        // SDL would copy the frame once more and then set every pixel's opacity in JavaScript.
        if (redLow && target->pitch == target->w * 4) {
            BrowserShowFrame(target->pixels, target->w, target->h);
            return;
        }
    }
    if (fresh) {
        SDL_UpdateWindowSurface(window.get());
    } else {
        SDL_UpdateWindowSurfaceRects(window.get(), &to, 1);
    }
}

Video::Video(VideoOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = options;
    impl_->cap.fast = options.fast;
}

Video::~Video() {
    impl_->DestroyWindow();
    if (impl_->videoInited) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void Video::SetIcon(int width, int height, const std::vector<std::uint32_t>& argb) {
    if (!impl_->window || width <= 0 || height <= 0 ||
        argb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return;
    }
    const SdlSurface icon(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argb.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_ARGB8888));
    if (icon) {
        SDL_SetWindowIcon(impl_->window.get(), icon.get());
    }
}

namespace {

// SDL falls back to a driver that draws nowhere when there is no display; a game nobody can see
// would run for ever. Asked for by name (SDL_VIDEODRIVER), such a driver is the player's choice.
bool NoDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                 SDL_strcmp(driver, "dummy") == 0);
    return invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr;
}

}  // namespace

bool Video::Open(const std::string& title) {
    Impl& m = *impl_;
    if (m.window) {
        return true;
    }
    if (m.options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    }
    if (!m.videoInited) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "orbelune: no video: %s\n", SDL_GetError());
            return false;
        }
        m.videoInited = true;
    }
    if (!m.options.headless && NoDisplay()) {
        const std::string reason = NoDisplayReason(
            SDL_getenv("DISPLAY"), SDL_getenv("WAYLAND_DISPLAY"), SDL_getenv("XDG_RUNTIME_DIR"));
        std::fprintf(stderr, "orbelune: %s; to play without a window, run with --headless\n",
                     reason.c_str());
        return false;
    }
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "x11") {
        // SDL would put a GL texture behind the window surface, which without a GPU is Mesa
        // drawing on the processor (a thread per core); X's shared-memory image costs less.
        // SDL 2's Wayland driver has no window surface of its own, only that texture: the hint
        // would leave it none at all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    // The page scales the canvas itself; a resizable canvas would follow the page's size instead.
    Uint32 flags = kInBrowser ? SDL_WINDOW_SHOWN : SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    // The scale asked for, or the largest whole one, as far as it fits the desktop beside its
    // panels; the window manager's frame is known only once the window is there.
    const std::optional<SDL_Rect> usable = m.options.headless ? std::nullopt : UsableArea();
    m.windowScale = Impl::FittingScale(m.options.scale, usable, {});  // no frame known yet
    int w = kPictureW * m.windowScale;
    int h = kPictureH * m.windowScale;
    if (m.options.headless) {
        w = kPictureW;
        h = kPictureH;
    } else if (m.options.fullscreen) {
        // Shown only once it is known whether a window manager will answer the request.
        flags = (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN | SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Made over the whole display from the start: without a window manager (a bare X
        // server) the full-screen flag alone leaves the window where it was created.
        SDL_Rect desktop;
        if (SDL_GetDisplayBounds(0, &desktop) == 0) {
            x = desktop.x;
            y = desktop.y;
            w = desktop.w;
            h = desktop.h;
        }
    }
    m.window.reset(SDL_CreateWindow(title.c_str(), x, y, w, h, flags));
    if (!m.window) {
        std::fprintf(stderr, "orbelune: no window: %s\n", SDL_GetError());
        return false;
    }
    // A page's canvas is sized by the page, and it is no window a manager frames.
    const bool desktopWindow = usable && !kInBrowser;
    if (desktopWindow && !m.options.fullscreen) {
        m.FitInFrame(*usable);
    }
    if (desktopWindow && m.options.scale > m.windowScale) {
        m.SayScaleLowered(*usable);
    }
    if (m.options.fullscreen && !m.options.headless) {
        if (!WindowManagerRuns(m.window.get())) {
            // Still hidden, so nothing waits: the window was made over the whole display.
            SDL_SetWindowFullscreen(m.window.get(), 0);
            m.coversDisplay = true;
        }
        SDL_ShowWindow(m.window.get());
        SDL_ShowCursor(SDL_DISABLE);
    }
    return true;
}

bool Video::SetMode(int width, int height) {
    Impl& m = *impl_;
    if (!m.window || width < 1 || height < 1) {
        return false;
    }
    m.DestroyRenderer();
    m.width = width;
    m.height = height;
    m.Repaint();
    if (m.TryHardware()) {
        return true;
    }
    return SDL_GetWindowSurface(m.window.get()) != nullptr;
}

void Video::Present(const Surface& frame) {
    Impl& m = *impl_;
    if (!m.window || frame.Width() != m.width || frame.Height() != m.height) {
        return;
    }
    // Headless, nothing is shown: the frame is only paced.
    if (m.texture) {
        m.PresentHardware(frame);
    } else if (!m.options.headless) {
        m.PresentFramebuffer(frame);
    }
    if (m.pacedByPresents) {
        m.cap.Wait();
    }
}

void Video::Hide() {
    if (impl_->window) {
        SDL_HideWindow(impl_->window.get());
    }
}

void Video::ToggleFullscreen() {
    Impl& m = *impl_;
    if (!m.window || m.options.headless) {
        return;
    }
    SDL_Rect desktop;
    if (IsFullscreen()) {
        if (!m.coversDisplay) {
            SDL_SetWindowFullscreen(m.window.get(), 0);
        }
        m.coversDisplay = false;
        m.BackToWindow();
        SDL_ShowCursor(SDL_ENABLE);
    } else {
        m.RememberWindow();
        if (!WindowManagerRuns(m.window.get()) && SDL_GetDisplayBounds(0, &desktop) == 0) {
            SDL_SetWindowPosition(m.window.get(), desktop.x, desktop.y);
            SDL_SetWindowSize(m.window.get(), desktop.w, desktop.h);
            m.coversDisplay = true;
        } else {
            SDL_SetWindowFullscreen(m.window.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        }
        SDL_ShowCursor(SDL_DISABLE);
    }
    m.Repaint();
}

void Video::SetWindowScale(int scale) {
    Impl& m = *impl_;
    m.options.scale = scale;
    if (!m.window || m.options.headless || kInBrowser) {
        return;  // a page scales its canvas itself
    }
    // As a window opens: the scale asked for, or the largest, as far as it shows whole.
    const std::optional<SDL_Rect> usable = UsableArea();
    m.windowScale = Impl::FittingScale(scale, usable, m.decorations);
    if (!IsFullscreen()) {
        SDL_SetWindowSize(m.window.get(), kPictureW * m.windowScale, kPictureH * m.windowScale);
        m.Repaint();
    }
}

void Video::SetIntegerScale(bool on) {
    impl_->options.integerScale = on;
    impl_->Repaint();
}

void Video::ShowMessage(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // Headless runs have nobody to press OK; a box would only hang them.
    if (!impl_->options.headless) {
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(),
                                 impl_->window.get());
    }
}

void Video::Destroy() {
    Impl& m = *impl_;
    if (onDestroy) {
        auto shutdown = std::move(onDestroy);
        onDestroy = nullptr;
        shutdown();
    }
    m.DestroyWindow();
}

void Video::PaceByPresents(bool paced) {
    impl_->pacedByPresents = paced;
}

bool Video::IsOpen() const {
    return impl_->window != nullptr;
}

std::uint32_t Video::WindowId() const {
    return impl_->window ? SDL_GetWindowID(impl_->window.get()) : 0;
}

bool Video::IsFullscreen() const {
    return impl_->window && (impl_->coversDisplay || (SDL_GetWindowFlags(impl_->window.get()) &
                                                      SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

bool Video::HardwarePresent() const {
    return impl_->texture != nullptr;
}

}  // namespace orbelune
