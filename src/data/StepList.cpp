/*
 * Keeps waypoints in a singly linked list that owns its nodes. One cursor serves both appending
 * and reading, and Append leaves it on the new node, so a reader must rewind first.
 */
#include "data/StepList.h"

namespace orbelune {

void StepList::Append(int x, int y) {
    auto* node = new StepNode{x, y, nullptr};
    if (cursor == nullptr && head != nullptr) {
        // Walked past its end: start from the head rather than lose the nodes already there.
        cursor = head;
    }
    if (cursor == nullptr) {
        head = node;
        cursor = node;
        return;
    }
    // The cursor may stand mid-list; linking there would cut off the nodes behind it.
    while (cursor->next != nullptr) {
        cursor = cursor->next;
    }
    cursor->next = node;
    cursor = node;
}

bool StepList::Next(int& x, int& y) {
    if (cursor == nullptr) {
        return false;
    }
    x = cursor->x;
    y = cursor->y;
    cursor = cursor->next;
    return true;
}

bool StepList::Peek(int& x, int& y) const {
    if (cursor == nullptr) {
        return false;
    }
    x = cursor->x;
    y = cursor->y;
    return true;
}

bool StepList::NextAndPeek(int& x0, int& y0, int& x1, int& y1) {
    return Next(x0, y0) && Peek(x1, y1);
}

void StepList::Clear() {
    StepNode* node = head;
    while (node != nullptr) {
        StepNode* next = node->next;
        delete node;
        node = next;
    }
    // Both pointers would otherwise still point at deleted nodes.
    head = nullptr;
    cursor = nullptr;
}

}  // namespace orbelune
