/*
 * Reads a record count and then x y pairs from a text stream, appending each pair to the path.
 */
#include "data/PatternReader.h"

#include <fstream>

#include "data/DataFile.h"
#include "data/IntReader.h"

namespace orbelune {

ReadResult ReadPatternFile(std::istream& stream, StepList& list) {
    IntReader in(stream);
    ReadResult result;
    if (!ReadRecordCount(in, result)) {
        return result;
    }
    int x = 0;
    int y = 0;
    int* const pair[] = {&x, &y};
    for (int k = 0; k < result.count; ++k) {
        if (in.NextInto(pair, 2)) {
            ++result.read;
        }
        // Appended even after a failed read, so the list always gains result.count points.
        list.Append(x, y);
    }
    list.Rewind();
    FinishRecords(in, result);
    return result;
}

ReadResult LoadPatternFile(StepList& list, const std::filesystem::path& path) {
    return LoadDataFile(path, [&](std::istream& in) { return ReadPatternFile(in, list); });
}

}  // namespace orbelune
