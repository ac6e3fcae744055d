#include "data/FrameList.h"

namespace orbelune {

void FrameList::Append(AnimFrame frame) {
    auto* node = new FrameNode{frame, nullptr};
    if (cursor == nullptr && head != nullptr) {
        // Walked past its end: start from the head rather than lose the nodes already there.
        cursor = head;
    }
    if (cursor == nullptr) {
        head = node;
        cursor = node;
        return;
    }
    while (cursor->next != nullptr) {
        cursor = cursor->next;
    }
    cursor->next = node;
    cursor = node;
}

bool FrameList::Next(AnimFrame& out) {
    if (cursor == nullptr) {
        return false;
    }
    out = cursor->frame;
    cursor = cursor->next;
    return true;
}

void FrameList::Clear() {
    FrameNode* node = head;
    while (node != nullptr) {
        FrameNode* next = node->next;
        delete node;
        node = next;
    }
    head = nullptr;
    cursor = nullptr;
}

}  // namespace orbelune
