/*
 * Presents frames in an X11 window through a shared-memory pixmap that the X server scales with
 * Render. Open loads the X libraries, checks the server and makes the segment, pixmap and
 * pictures; Place then sets scale and position, Draw writes a frame into the segment and Flip asks
 * the server to composite it. Place, Draw and Flip use the object Open made, so they need a
 * successful Open before them, and Flip shows nothing until Place has succeeded. Builds without
 * the X11 headers get stubs whose Open returns false.
 */
#include "XRenderPresent.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include "LoadedFunction.h"
#include "ServerSampling.h"
#include "platform/image/Surface.h"

#if defined(SDL_VIDEO_DRIVER_X11) && __has_include(<X11/extensions/XShm.h>) && \
    __has_include(<X11/extensions/Xrender.h>)
// Left undefined, this counts as 0 in the #if below, which then picks the stubs.
#define ORBELUNE_XRENDER_PRESENT 1
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <string_view>
#endif

namespace orbelune {

#if ORBELUNE_XRENDER_PRESENT

namespace {

// X errors while the present is made or freed are answers (a remote display refusing the
// shared memory, say), not faults: they are counted here instead of ending the game.
int errorsSeen = 0;
// Xlib ignores the value returned. The handler is process-wide, so WithoutErrors installs it only
// around its own work.
int CountError(Display*, XErrorEvent*) {
    ++errorsSeen;
    return 0;
}

}  // namespace

// The loaded functions and everything made for one window. The destructor only unloads the
// libraries, so Free, which calls through these pointers, has to run before it.
struct XRenderPresent::X {
    void* x11 = nullptr;
    void* xext = nullptr;
    void* xrender = nullptr;
    decltype(&XSync) sync = nullptr;
    decltype(&XFlush) flush = nullptr;
    decltype(&XSetErrorHandler) setErrorHandler = nullptr;
    decltype(&XDisplayString) displayString = nullptr;
    decltype(&XGetWindowAttributes) windowAttributes = nullptr;
    decltype(&XListPixmapFormats) pixmapFormats = nullptr;
    decltype(&XFree) free = nullptr;
    decltype(&XFreePixmap) freePixmap = nullptr;
    decltype(&XShmQueryVersion) shmVersion = nullptr;
    decltype(&XShmPixmapFormat) shmPixmapFormat = nullptr;
    decltype(&XShmAttach) shmAttach = nullptr;
    decltype(&XShmDetach) shmDetach = nullptr;
    decltype(&XShmCreatePixmap) shmCreatePixmap = nullptr;
    decltype(&XRenderQueryExtension) renderThere = nullptr;
    decltype(&XRenderFindVisualFormat) visualFormat = nullptr;
    decltype(&XRenderFindStandardFormat) standardFormat = nullptr;
    decltype(&XRenderCreatePicture) createPicture = nullptr;
    decltype(&XRenderFreePicture) freePicture = nullptr;
    decltype(&XRenderSetPictureTransform) setTransform = nullptr;
    decltype(&XRenderSetPictureFilter) setFilter = nullptr;
    decltype(&XRenderComposite) composite = nullptr;
    decltype(&XRenderFillRectangle) fillRectangle = nullptr;

    // Borrowed from SDL along with the window: neither is closed or destroyed here.
    Display* display = nullptr;
    Window window = 0;
    int frameW = 0;
    int frameH = 0;
    XShmSegmentInfo shm{};
    // True only once the server has accepted the segment; Free asks it to detach only then.
    bool attached = false;
    Pixmap pixmap = 0;
    Picture framePicture = 0;
    Picture windowPicture = 0;
    // In window pixels; an empty size makes Flip do nothing.
    Placement placed{};

    ~X() {
        for (void* library : {xrender, xext, x11}) {
            if (library) {
                SDL_UnloadObject(library);
            }
        }
    }

    bool Load();
    bool Usable() const;
    bool Make();
    void Free();

    // Runs `work` with X errors counted, waiting for the server's answer; true when none came.
    template <typename Work>
    bool WithoutErrors(Work work) {
        errorsSeen = 0;
        auto previous = setErrorHandler(CountError);
        work();
        // Requests are buffered and their errors arrive later, so this round trip must come before
        // the old handler is put back, or a refusal would reach that handler instead of the count.
        sync(display, False);
        setErrorHandler(previous);
        return errorsSeen == 0;
    }
};

bool XRenderPresent::X::Load() {
    x11 = SDL_LoadObject("libX11.so.6");
    xext = SDL_LoadObject("libXext.so.6");
    xrender = SDL_LoadObject("libXrender.so.1");
    FindFunction(x11, "XSync", sync);
    FindFunction(x11, "XFlush", flush);
    FindFunction(x11, "XSetErrorHandler", setErrorHandler);
    FindFunction(x11, "XDisplayString", displayString);
    FindFunction(x11, "XGetWindowAttributes", windowAttributes);
    FindFunction(x11, "XListPixmapFormats", pixmapFormats);
    FindFunction(x11, "XFree", free);
    FindFunction(x11, "XFreePixmap", freePixmap);
    FindFunction(xext, "XShmQueryVersion", shmVersion);
    FindFunction(xext, "XShmPixmapFormat", shmPixmapFormat);
    FindFunction(xext, "XShmAttach", shmAttach);
    FindFunction(xext, "XShmDetach", shmDetach);
    FindFunction(xext, "XShmCreatePixmap", shmCreatePixmap);
    FindFunction(xrender, "XRenderQueryExtension", renderThere);
    FindFunction(xrender, "XRenderFindVisualFormat", visualFormat);
    FindFunction(xrender, "XRenderFindStandardFormat", standardFormat);
    FindFunction(xrender, "XRenderCreatePicture", createPicture);
    FindFunction(xrender, "XRenderFreePicture", freePicture);
    FindFunction(xrender, "XRenderSetPictureTransform", setTransform);
    FindFunction(xrender, "XRenderSetPictureFilter", setFilter);
    FindFunction(xrender, "XRenderComposite", composite);
    FindFunction(xrender, "XRenderFillRectangle", fillRectangle);
    // All or nothing: the other methods call these pointers without testing them, so one missing
    // function refuses the whole present.
    return sync && flush && setErrorHandler && displayString && windowAttributes && pixmapFormats &&
           free && freePixmap && shmVersion && shmPixmapFormat && shmAttach && shmDetach &&
           shmCreatePixmap && renderThere && visualFormat && standardFormat && createPicture &&
           freePicture && setTransform && setFilter && composite && fillRectangle;
}

// A local server with shared pixmaps and Render, keeping 24-bit pixels in 32-bit words of this
// machine's byte order: the words the frame scaler writes.
bool XRenderPresent::X::Usable() const {
    const char* name = displayString(display);
    // Names like ":0" or "unix:0" pass; "localhost:10.0" does not, since a server reached over the
    // network cannot map this machine's memory.
    const std::string_view where = name ? name : "";
    if (!where.starts_with(":") && !where.starts_with("unix:")) {
        return false;
    }
    int major = 0;
    int minor = 0;
    Bool sharedPixmaps = False;
    if (!shmVersion(display, &major, &minor, &sharedPixmaps) || !sharedPixmaps ||
        shmPixmapFormat(display) != ZPixmap) {
        return false;
    }
    int eventBase = 0;
    int errorBase = 0;
    if (!renderThere(display, &eventBase, &errorBase)) {
        return false;
    }
    const int order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    if (ImageByteOrder(display) != order) {
        return false;
    }
    int count = 0;
    XPixmapFormatValues* formats = pixmapFormats(display, &count);
    bool words = false;
    // Depth 24 alone does not settle the layout, as a server may pack such pixels into three
    // bytes.
    for (int i = 0; i < count; ++i) {
        words = words || (formats[i].depth == 24 && formats[i].bits_per_pixel == 32);
    }
    if (formats) {
        free(formats);
    }
    return words;
}

// Works from formats to segment, attachment, pixmap and pictures, recording each in its field as
// it goes. After a failure Open calls Free, which reads those fields to see what there is to
// release.
bool XRenderPresent::X::Make() {
    XWindowAttributes attributes{};
    if (!windowAttributes(display, window, &attributes)) {
        return false;
    }
    XRenderPictFormat* windowFormat = visualFormat(display, attributes.visual);
    XRenderPictFormat* frameFormat = standardFormat(display, PictStandardRGB24);
    if (!windowFormat || !frameFormat) {
        return false;
    }
    // Widened before multiplying, so the product is not computed in int; 640 x 480 takes 1,228,800
    // bytes.
    const std::size_t bytes = static_cast<std::size_t>(frameW) * frameH * 4;
    shm.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    if (shm.shmid < 0) {
        return false;
    }
    void* memory = shmat(shm.shmid, nullptr, 0);
    // shmat reports failure as -1, not null. shmaddr is still null here, so Free will not unmap
    // anything and the segment has to be removed on the spot.
    if (memory == reinterpret_cast<void*>(-1)) {
        shmctl(shm.shmid, IPC_RMID, nullptr);
        return false;
    }
    shm.shmaddr = static_cast<char*>(memory);
    shm.readOnly = False;
    // WithoutErrors waits for the server, so its attachment is settled before the segment is
    // marked for removal below.
    attached = WithoutErrors([&] { shmAttach(display, &shm); });
    // Marked for removal now: it goes when the game and the server have both let go of it.
    shmctl(shm.shmid, IPC_RMID, nullptr);
    if (!attached) {
        return false;
    }
    return WithoutErrors([&] {
        pixmap = shmCreatePixmap(display, window, shm.shmaddr, &shm, static_cast<unsigned>(frameW),
                                 static_cast<unsigned>(frameH), 24);
        framePicture = createPicture(display, pixmap, frameFormat, 0, nullptr);
        char nearest[] = "nearest";
        // Place computes its step and offset for nearest sampling; a smoothing filter would blend
        // neighbouring frame pixels.
        setFilter(display, framePicture, nearest, nullptr, 0);
        windowPicture = createPicture(display, window, windowFormat, 0, nullptr);
    });
}

// Copes with a half-made present by skipping fields that are still zero. Xlib hands out pixmap and
// picture numbers without asking the server, so after a failed Make some may name nothing there;
// the errors from freeing those are counted and dropped.
void XRenderPresent::X::Free() {
    WithoutErrors([&] {
        if (windowPicture) {
            freePicture(display, windowPicture);
        }
        if (framePicture) {
            freePicture(display, framePicture);
        }
        if (pixmap) {
            freePixmap(display, pixmap);
        }
        if (attached) {
            shmDetach(display, &shm);
        }
    });
    // Independent of `attached`: this process may have mapped the segment even though the server
    // refused it.
    if (shm.shmaddr) {
        shmdt(shm.shmaddr);
    }
    // Cleared so that a second Free finds nothing to release.
    windowPicture = framePicture = 0;
    pixmap = 0;
    attached = false;
    shm = XShmSegmentInfo{};
}

XRenderPresent::XRenderPresent() = default;

// Defined here, where X is complete, because unique_ptr needs the whole type to delete it.
XRenderPresent::~XRenderPresent() {
    Close();
}

bool XRenderPresent::Open(SDL_Window* window, int frameW, int frameH) {
    Close();
    SDL_SysWMinfo info;
    // SDL reads the version from the caller's struct, so it has to be set before the query.
    SDL_VERSION(&info.version);
    if (!window || frameW < 1 || frameH < 1 || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    auto x = std::make_unique<X>();
    x->display = info.info.x11.display;
    x->window = info.info.x11.window;
    x->frameW = frameW;
    x->frameH = frameH;
    // Nothing has been made on the server yet, and after a failed Load the functions Free needs
    // may be null, so the destructor's unloading is enough here.
    if (!x->display || !x->Load() || !x->Usable()) {
        return false;
    }
    if (!x->Make()) {
        x->Free();
        return false;
    }
    // Stored only when complete, so IsOpen never reports a half-made present.
    x_ = std::move(x);
    return true;
}

void XRenderPresent::Close() {
    if (x_) {
        x_->Free();
        x_.reset();
    }
}

bool XRenderPresent::IsOpen() const {
    return x_ != nullptr;
}

bool XRenderPresent::Place(int windowW, int windowH, Placement placed) {
    X& x = *x_;
    const auto across = MatchScalerSampling(x.frameW, placed.w);
    const auto down = MatchScalerSampling(x.frameH, placed.h);
    // A refused size stores an empty placement, so Flip stays idle rather than using the old
    // rectangle.
    x.placed = across && down ? placed : Placement{};
    if (!across || !down) {
        return false;
    }
    const XRenderColor black{0, 0, 0, 0xFFFF};
    // The sizes are clamped because a negative int cast to unsigned would become a huge width or
    // height.
    x.fillRectangle(x.display, PictOpSrc, x.windowPicture, &black, 0, 0,
                    static_cast<unsigned>(std::max(windowW, 0)),
                    static_cast<unsigned>(std::max(windowH, 0)));
    // Window pixels to frame pixels, picking the frame pixels the frame scaler picks.
    XTransform toFrame{};
    // The entries are already 16.16 and go in as they are. A 640-pixel frame axis placed across
    // 1280 gets step 32768, half a frame pixel per window pixel, and offset -16383.
    toFrame.matrix[0][0] = across->step;
    toFrame.matrix[0][2] = across->offset;
    toFrame.matrix[1][1] = down->step;
    toFrame.matrix[1][2] = down->offset;
    toFrame.matrix[2][2] = XDoubleToFixed(1);
    x.setTransform(x.display, x.framePicture, &toFrame);
    return true;
}

void XRenderPresent::Draw(const Surface& frame) {
    X& x = *x_;
    // The segment was sized for the frame given to Open; any other size is skipped and the pixmap
    // keeps its earlier content.
    if (frame.Width() != x.frameW || frame.Height() != x.frameH) {
        return;
    }
    // The server may still be reading the previous frame out of the shared pixmap.
    x.sync(x.display, False);
    // Written at the frame's own size with rows of frameW * 4 bytes, the layout Make allocated;
    // the enlarging is left to the server.
    scaler_.Scale(frame, reinterpret_cast<std::uint8_t*>(x.shm.shmaddr), x.frameW * 4,
                  Placement{0, 0, x.frameW, x.frameH});
}

void XRenderPresent::Flip() {
    X& x = *x_;
    const Placement& p = x.placed;
    if (p.w < 1 || p.h < 1) {
        return;
    }
    // The source origin stays at 0, 0, so p.x and p.y move the picture without changing which
    // frame pixels are picked. Width and height count window pixels.
    x.composite(x.display, PictOpSrc, x.framePicture, None, x.windowPicture, 0, 0, 0, 0, p.x, p.y,
                static_cast<unsigned>(p.w), static_cast<unsigned>(p.h));
    // Without this the request could sit in Xlib's buffer and the frame would appear late.
    x.flush(x.display);
}

#else

// No X11 in this build (the browser's): the SDL window surface presents instead.
struct XRenderPresent::X {};

XRenderPresent::XRenderPresent() = default;
XRenderPresent::~XRenderPresent() = default;

// Fails for every window, in step with IsOpen below; the remaining stubs do nothing.
bool XRenderPresent::Open(SDL_Window*, int, int) {
    return false;
}
void XRenderPresent::Close() {}
bool XRenderPresent::IsOpen() const {
    return false;
}
bool XRenderPresent::Place(int, int, Placement) {
    return false;
}
void XRenderPresent::Draw(const Surface&) {}
void XRenderPresent::Flip() {}

#endif

}  // namespace orbelune
