#pragma once

#include "data/CursorList.h"

namespace orbelune {

// One point of a flight path, in game coordinates.
struct Waypoint {
    int x = 0;
    int y = 0;
};

// The waypoints of one flight path, read as coordinate pairs.
class StepList : public CursorList<Waypoint> {
public:
    using CursorList::Append;
    using CursorList::Next;
    using CursorList::Peek;

    void Append(int x, int y) { Append(Waypoint{x, y}); }

    bool Next(int& x, int& y) {
        Waypoint p;
        return Next(p) && Unpack(p, x, y);
    }

    bool Peek(int& x, int& y) const {
        Waypoint p;
        return Peek(p) && Unpack(p, x, y);
    }

    // True only when (x0, y0) -> (x1, y1) is a whole segment; at the last pair it still
    // delivers (x0, y0).
    bool NextAndPeek(int& x0, int& y0, int& x1, int& y1) { return Next(x0, y0) && Peek(x1, y1); }

private:
    static bool Unpack(const Waypoint& p, int& x, int& y) {
        x = p.x;
        y = p.y;
        return true;
    }
};

}  // namespace orbelune
