// Frame record files: the owner's array, the boss variant and the list reader.
#include <array>

#include "data/ByteStream.h"
#include "data/FrameRecordReader.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        ByteStream in(data, size);
        std::vector<AnimFrame> frames;
        int count = 0;
        ReadFrameArray(in, frames, count);
        // An empty array is let through with any count; otherwise the count must equal the number
        // of frames.
        if (count != static_cast<int>(frames.size()) && frames.size() != 0) {
            __builtin_trap();
        }
    }
    {
        ByteStream in(data, size);
        // The boss variant starts with two frames and a filled first list, so it is run over
        // existing data instead of empty containers.
        std::vector<AnimFrame> frames(2);
        int count = 2;
        std::array<FrameList, 10> lists{};
        lists[0].Append(frames[0]);
        ReadFrameArray(in, frames, count, lists);
    }
    {
        ByteStream in(data, size);
        FrameList list;
        AnimFrame working;
        ReadResult r = ReadFrameList(in, list, working);
        list.Rewind();
        AnimFrame f;
        int n = 0;
        while (list.Next(f)) {
            ++n;
        }
        // The walk runs for failed reads too, but its length must match the reported count only
        // when the result is usable.
        if (r.Usable() && n != r.count) {
            __builtin_trap();
        }
    }
    return 0;
}
