#include "platform/PageAllocator.h"

#include <sys/mman.h>

namespace orbelune {

namespace {

constexpr std::size_t kMappedFrom = 64 * 1024;
// The pages are made at once rather than one fault at a time: every block is written whole
// straight away (a picture decoded into it, a sound converted into it).
#ifdef MAP_POPULATE
constexpr int kPopulate = MAP_POPULATE;
#else
constexpr int kPopulate = 0;
#endif
constexpr std::align_val_t kCacheLine{64};

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

bool Mapped(std::size_t bytes) {
    return !kSanitized && bytes >= kMappedFrom;
}

}  // namespace

void* AllocatePages(std::size_t bytes) {
    if (!Mapped(bytes)) {
        return ::operator new(bytes, kCacheLine);
    }
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | kPopulate, -1, 0);
    if (block == MAP_FAILED) {
        throw std::bad_alloc();
    }
    return block;
}

void ReleasePages(void* block, std::size_t bytes) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!Mapped(bytes)) {
        ::operator delete(block, kCacheLine);
        return;
    }
    munmap(block, bytes);
}

}  // namespace orbelune
