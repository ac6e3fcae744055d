/*
 * Parses text files of whole numbers into frames and glyph rectangles. A file is a record count
 * followed by that many records. The Read functions follow one path: ReadRecordCount accepts or
 * refuses the count before the owner's data is touched, the records are read, and FinishRecords
 * turns the tally into a status. The Load functions wrap the same parsers in LoadDataFile.
 */
#include "data/FrameRecordReader.h"

#include <fstream>

#include "data/DataFile.h"
#include "data/IntReader.h"

namespace orbelune {

namespace {

// One record's nine numbers, in file order; each field keeps its value if its read fails.
bool ReadFrameRecord(IntReader& in, AnimFrame& f) {
    // The file puts the source rectangle first, unlike the member order in AnimFrame; this table
    // fixes the layout.
    int* const fields[] = {&f.source.left,   &f.source.top, &f.source.right,
                           &f.source.bottom, &f.width,      &f.height,
                           &f.maskColumns,   &f.maskRows,   &f.maskOffset};
    return in.NextInto(fields, 9);
}

bool ReadRectRecord(IntReader& in, Rect& r) {
    int* const fields[] = {&r.left, &r.top, &r.right, &r.bottom};
    return in.NextInto(fields, 4);
}

// A counted array: all `result.count` records made at once, then read in turn until one fails;
// those not reached keep their zeros.
template <typename T, typename ReadOne>
void ReadArray(IntReader& in, ReadResult& result, std::vector<T>& items, int& count,
               ReadOne readOne) {
    items.assign(static_cast<std::size_t>(result.count), T{});
    // The count is the claimed one, matching the array's size: with 5 claimed and 3 readable,
    // count is 5 and result.read is 3.
    count = result.count;
    for (T& item : items) {
        if (!readOne(in, item)) {
            // The failed record keeps the fields read before the failure and is not counted in
            // result.read.
            break;
        }
        ++result.read;
    }
    FinishRecords(in, result);
}

}  // namespace

ReadResult ReadFrameArray(std::istream& stream, std::vector<AnimFrame>& frames, int& frameCount,
                          std::span<FrameList> clearFirst) {
    IntReader in(stream);
    ReadResult result;
    if (!ReadRecordCount(in, result)) {
        return result;
    }
    // Done only once the count is accepted, so a refused file leaves these lists intact.
    for (FrameList& list : clearFirst) {
        list.Clear();
    }
    ReadArray(in, result, frames, frameCount, ReadFrameRecord);
    return result;
}

ReadResult ReadFrameList(std::istream& stream, FrameList& list, AnimFrame& working) {
    IntReader in(stream);
    ReadResult result;
    if (!ReadRecordCount(in, result)) {
        return result;
    }
    for (int k = 0; k < result.count; ++k) {
        // A failed read leaves the working frame as it was: the last record is repeated.
        if (ReadFrameRecord(in, working)) {
            ++result.read;
        }
        // Runs after a failure too, so the list grows by the full count: 5 claimed in a file that
        // ends after 3 gives 3 frames and 2 repeats.
        list.Append(working);
    }
    FinishRecords(in, result);
    return result;
}

ReadResult ReadGlyphRects(std::istream& stream, std::vector<Rect>& rects, int& count) {
    IntReader in(stream);
    ReadResult result;
    if (!ReadRecordCount(in, result)) {
        return result;
    }
    ReadArray(in, result, rects, count, ReadRectRecord);
    return result;
}

ReadResult LoadFrameArray(std::vector<AnimFrame>& frames, int& frameCount,
                          const std::filesystem::path& path, std::span<FrameList> clearFirst) {
    return LoadDataFile(
        path, [&](std::istream& in) { return ReadFrameArray(in, frames, frameCount, clearFirst); });
}

ReadResult LoadFrameList(FrameList& list, AnimFrame& working, const std::filesystem::path& path) {
    return LoadDataFile(path, [&](std::istream& in) { return ReadFrameList(in, list, working); });
}

ReadResult LoadGlyphRects(std::vector<Rect>& rects, int& count, const std::filesystem::path& path) {
    return LoadDataFile(path, [&](std::istream& in) { return ReadGlyphRects(in, rects, count); });
}

}  // namespace orbelune
