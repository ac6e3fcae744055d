#include "gfx/ScrollLayer.h"

namespace orbelune {

void ScrollLayer::Set(int width_, int y_, int height_, int speed_) {
    // The scroll position carries on from where the layer stood.
    width = width_;
    y = y_;
    height = height_;
    speed = speed_;
}

void ScrollLayer::DrawPiece(Rect r, int px, int toWork) {
    source = r;
    if (display == nullptr) {
        return;
    }
    if (usePicture == 1) {
        display->DrawPicture(px, y, r);
        return;
    }
    display->Draw(px, y, slot, r, 1);
    if (toWork == 1) {
        display->DrawWork(px, y, slot, r, 1);
    }
}

void ScrollLayer::Draw(int toWork) {
    offset += speed;
    if (offset < width - kScreenWidth) {
        DrawPiece(Rect{offset, 0, offset + kScreenWidth, height}, 0, toWork);
        return;
    }
    // The window has reached the strip's end: its beginning follows on the right.
    wrap += speed;
    offset = width - kScreenWidth;
    DrawPiece(Rect{offset + wrap, 0, width, height}, 0, toWork);
    DrawPiece(Rect{0, 0, wrap, height}, kScreenWidth - wrap, toWork);
    if (wrap > 639 - speed) {
        offset = -speed;
        wrap = -speed;
    }
}

}  // namespace orbelune
