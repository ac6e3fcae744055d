// Masks: the input up to its first zero byte is the frame record file that places them, the
// rest is the mask file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/asan_interface.h>
#define ORBELUNE_FUZZ_ASAN 1
#endif
#endif

#include "data/ByteStream.h"
#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"

using namespace orbelune;

namespace {

// The checks are no code under test: uninstrumented for coverage, they neither cost the
// comparisons' tracing nor steer the fuzzer towards inputs that only exercise them.
#define ORBELUNE_FUZZ_CHECK __attribute__((no_sanitize("coverage")))

// Every byte of the mask is addressable: the mask is as large as its frame says.
ORBELUNE_FUZZ_CHECK void CheckAddressable(const std::uint8_t* mask, int size) {
#ifdef ORBELUNE_FUZZ_ASAN
    if (__asan_region_is_poisoned(const_cast<std::uint8_t*>(mask),
                                  static_cast<std::size_t>(size)) != nullptr) {
        __builtin_trap();
    }
#else
    volatile int ends = mask[0] + mask[size - 1];
    (void)ends;
#endif
}

// The mask file's byte at offset, 0 outside it.
ORBELUNE_FUZZ_CHECK std::uint8_t FileByte(const std::uint8_t* file, std::size_t size,
                                          std::int64_t offset) {
    return offset >= 0 && offset < static_cast<std::int64_t>(size) ? file[offset] : 0;
}

// A mask's first and last byte are the file's bytes at its offset, 0 past the end.
ORBELUNE_FUZZ_CHECK void CheckEnds(const AnimFrame& f, const std::uint8_t* file,
                                   std::size_t fileSize) {
    const int size = f.MaskSize();
    const std::int64_t first = f.maskOffset;
    const std::int64_t last = first + size - 1;
    const bool inFile = first >= 0;
    if (f.mask[0] != (inFile ? FileByte(file, fileSize, first) : 0) ||
        f.mask[size - 1] != (inFile ? FileByte(file, fileSize, last) : 0)) {
        __builtin_trap();
    }
}

// A mask's bytes: where they start and how many.
struct Held {
    const std::uint8_t* start;
    int size;
};

ORBELUNE_FUZZ_CHECK int ByStart(const void* a, const void* b) {
    const auto* x = static_cast<const Held*>(a);
    const auto* y = static_cast<const Held*>(b);
    return std::less<const std::uint8_t*>()(x->start, y->start)   ? -1
           : std::less<const std::uint8_t*>()(y->start, x->start) ? 1
                                                                  : 0;
}

// No two frames' masks share a byte. qsort, not std::sort: the library's sort is not
// instrumented, so the order the masks come in makes no coverage.
ORBELUNE_FUZZ_CHECK void CheckSeparate(std::vector<Held>& masks) {
    if (masks.size() < 2) {
        return;  // qsort may not be handed an empty vector's null data
    }
    std::qsort(masks.data(), masks.size(), sizeof(Held), ByStart);
    for (std::size_t k = 1; k < masks.size(); ++k) {
        if (masks[k - 1].start + masks[k - 1].size > masks[k].start) {
            __builtin_trap();
        }
    }
}

// Every mask the reader gave out, against the file it read.
ORBELUNE_FUZZ_CHECK void CheckMasks(const std::vector<AnimFrame>& frames, const std::uint8_t* file,
                                    std::size_t fileSize) {
    std::vector<Held> held;
    held.reserve(frames.size());
    for (const AnimFrame& f : frames) {
        const int maskSize = f.MaskSize();
        if (maskSize > 0) {
            CheckAddressable(f.mask.get(), maskSize);
            CheckEnds(f, file, fileSize);
            held.push_back(Held{f.mask.get(), maskSize});
        }
    }
    CheckSeparate(held);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // memchr, not std::find: an instrumented byte loop would trace a comparison per byte.
    const void* zero = std::memchr(data, 0, size);
    const std::uint8_t* split =
        zero != nullptr ? static_cast<const std::uint8_t*>(zero) : data + size;
    std::vector<AnimFrame> frames;
    int count = 0;
    {
        ByteStream records(data, static_cast<std::size_t>(split - data));
        ReadFrameArray(records, frames, count);
    }
    const std::uint8_t* masks = split == data + size ? split : split + 1;
    const std::size_t masksSize = static_cast<std::size_t>(data + size - masks);
    ByteStream in(masks, masksSize);
    ReadMasks(in, frames);
    CheckMasks(frames, masks, masksSize);
    return 0;
}
