#pragma once

namespace orbelune {

struct StepNode {
    int x = 0;
    int y = 0;
    StepNode* next = nullptr;
};

// Waypoints in game coordinates, with the same sharing rules as FrameList.
class StepList {
public:
    StepList() = default;
    StepList(const StepList&) = default;
    StepList& operator=(const StepList&) = default;
    virtual ~StepList() = default;

    void Append(int x, int y);
    void Rewind() { cursor = head; }
    bool Next(int& x, int& y);
    bool Peek(int& x, int& y) const;
    // True only when (x0, y0) -> (x1, y1) is a whole segment; at the last pair it still
    // delivers (x0, y0).
    bool NextAndPeek(int& x0, int& y0, int& x1, int& y1);
    void Clear();

    StepNode* head = nullptr;
    StepNode* cursor = nullptr;
};

}  // namespace orbelune
