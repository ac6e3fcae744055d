/*
 * Feeds the input to the glyph rectangle reader and traps when a usable result, the count and the
 * vector's size disagree.
 */
#include "data/ByteStream.h"
#include "data/FrameRecordReader.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteStream in(data, size);
    std::vector<Rect> rects;
    int count = 0;
    ReadResult r = ReadGlyphRects(in, rects, count);
    if (r.Usable() && (count != r.count || rects.size() != static_cast<std::size_t>(count))) {
        __builtin_trap();
    }
    return 0;
}
