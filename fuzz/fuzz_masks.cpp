// Masks: the input up to its first zero byte is the frame record file that places them, the
// rest is the mask file.
#include <algorithm>

#include "data/ByteStream.h"
#include "data/FrameRecordReader.h"
#include "data/MaskReader.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* split = std::find(data, data + size, 0);
    std::vector<AnimFrame> frames;
    int count = 0;
    {
        ByteStream records(data, static_cast<std::size_t>(split - data));
        ReadFrameArray(records, frames, count);
    }
    const std::uint8_t* masks = split == data + size ? split : split + 1;
    ByteStream in(masks, static_cast<std::size_t>(data + size - masks));
    ReadMasks(in, frames);
    // The first and last byte of each mask: AddressSanitizer then shows that every mask is as
    // large as its frame says.
    for (const AnimFrame& f : frames) {
        const int size = f.MaskSize();
        if (size > 0) {
            volatile int ends = f.mask[0] + f.mask[size - 1];
            (void)ends;
        }
    }
    return 0;
}
