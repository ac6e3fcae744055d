#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace orbelune {

// Items in order with a read cursor: the frames of an animation, the waypoints of a path.
// A copy shares the items and keeps a cursor of its own, which is how one enemy kind's
// animations and paths serve every enemy made from it; the items live as long as any list
// that shares them. Append always leaves the cursor on the new last item.
template <typename T>
class CursorList {
public:
    // Where the cursor stands once it has walked off the end (or on a list with no items).
    static constexpr std::size_t kEnd = static_cast<std::size_t>(-1);

    CursorList() = default;
    CursorList(const CursorList&) = default;
    CursorList& operator=(const CursorList&) = default;
    virtual ~CursorList() = default;

    void Append(T item) {
        if (!items_) {
            items_ = std::make_shared<std::vector<T>>();
        }
        items_->push_back(std::move(item));
        cursor_ = items_->size() - 1;
    }

    void Rewind() { cursor_ = Empty() ? kEnd : 0; }

    // The item at the cursor, then one step on; false (out untouched) past the end.
    bool Next(T& out) {
        if (!Peek(out)) {
            return false;
        }
        cursor_ = cursor_ + 1 < items_->size() ? cursor_ + 1 : kEnd;
        return true;
    }

    // The item at the cursor without moving; false (out untouched) past the end.
    bool Peek(T& out) const {
        if (cursor_ == kEnd) {
            return false;
        }
        out = (*items_)[cursor_];
        return true;
    }

    // This list lets go of its items; copies keep theirs.
    void Clear() {
        items_.reset();
        cursor_ = kEnd;
    }

    bool Empty() const { return !items_ || items_->empty(); }
    std::span<const T> Items() const {
        return items_ ? std::span<const T>(*items_) : std::span<const T>();
    }
    // Index of the item Next delivers, or kEnd.
    std::size_t Position() const { return cursor_; }
    bool SharesItemsWith(const CursorList& other) const {
        return items_ != nullptr && items_ == other.items_;
    }

private:
    std::shared_ptr<std::vector<T>> items_;
    std::size_t cursor_ = kEnd;
};

}  // namespace orbelune
