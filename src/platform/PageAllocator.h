#pragma once

#include <cstddef>
#include <new>

namespace orbelune {

// Pictures and sounds are large and live long: each one of 64 KiB or more is mapped from the
// system on its own instead of coming out of malloc's arenas, so freeing it hands the memory
// straight back and it never leaves holes in the heap the small objects share. Smaller ones, and
// every one in a sanitizer build (which checks only heap memory), come from operator new. Every
// block starts on a cache line, so wide loads and stores of whole rows never split.
void* AllocatePages(std::size_t bytes);
void ReleasePages(void* block, std::size_t bytes) noexcept;

template <class T>
struct PageAllocator {
    using value_type = T;
    PageAllocator() = default;
    template <class U>
    PageAllocator(const PageAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePages(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ReleasePages(p, n * sizeof(T)); }
    friend bool operator==(const PageAllocator&, const PageAllocator&) { return true; }
};

}  // namespace orbelune
