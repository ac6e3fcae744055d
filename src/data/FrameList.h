#pragma once

#include "data/AnimFrame.h"

namespace orbelune {

struct FrameNode {
    AnimFrame frame;
    FrameNode* next = nullptr;
};

// Singly linked frames with a read cursor. A copy shares the nodes and keeps its own cursor;
// only the list that appended the nodes releases them, with Clear.
class FrameList {
public:
    FrameList() = default;
    FrameList(const FrameList&) = default;
    FrameList& operator=(const FrameList&) = default;
    virtual ~FrameList() = default;

    void Append(AnimFrame frame);
    void Rewind() { cursor = head; }
    bool Next(AnimFrame& out);
    void Clear();

    FrameNode* head = nullptr;
    FrameNode* cursor = nullptr;
};

}  // namespace orbelune
