#pragma once

#include <memory>

#include "FrameScaler.h"
#include "Placement.h"

struct SDL_Window;

namespace orbelune {

class Surface;

// The present for an X11 window without a GPU renderer: the frame is converted at its own size
// into a pixmap shared with a local X server (MIT-SHM), and the server scales it into the window
// (Render, nearest). The game writes a quarter of the bytes the window holds at x2 and does not
// wait for the server's copy: it waits only before it writes the shared pixmap again, by then
// long done at the game's pace. The X libraries are the ones SDL loaded, looked up at run time.
class XRenderPresent {
public:
    XRenderPresent();
    XRenderPresent(const XRenderPresent&) = delete;
    XRenderPresent& operator=(const XRenderPresent&) = delete;
    virtual ~XRenderPresent();

    // Makes everything on the window's display; false, with nothing kept, when the window is not
    // on X, the display is remote, or Render, shared pixmaps or memory are missing.
    bool Open(SDL_Window* window, int frameW, int frameH);
    // Frees what Open made; due before the window goes, whose picture goes with it.
    void Close();
    bool IsOpen() const;

    // Paints the window black and scales the picture into `placed` from now on; false, with
    // nothing painted, when the server cannot pick the frame scaler's pixels at that size.
    bool Place(int windowW, int windowH, Placement placed);
    // Converts the frame into the shared pixmap once the server has finished reading it.
    void Draw(const Surface& frame);
    // Hands the picture to the server and returns without waiting for it to be drawn.
    void Flip();

private:
    struct X;
    std::unique_ptr<X> x_;
    FrameScaler scaler_;
};

}  // namespace orbelune
