/*
 * Parses the input as a pattern file and walks the resulting steps until the list reports its end.
 */
#include "data/ByteStream.h"
#include "data/PatternReader.h"

using namespace orbelune;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteStream in(data, size);
    StepList list;
    ReadPatternFile(in, list);
    int x0, y0, x1, y1;
    while (list.NextAndPeek(x0, y0, x1, y1)) {
    }
    return 0;
}
