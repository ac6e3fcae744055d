#include "data/FrameRecordReader.h"

#include <fstream>

#include "data/DataFile.h"
#include "data/IntReader.h"

namespace orbelune {

namespace {

// One record's nine numbers, in file order; each field keeps its value if its read fails.
bool ReadFrameRecord(IntReader& in, AnimFrame& f) {
    int* const fields[] = {&f.source.left,   &f.source.top, &f.source.right,
                           &f.source.bottom, &f.width,      &f.height,
                           &f.maskColumns,   &f.maskRows,   &f.maskOffset};
    return in.NextInto(fields, 9);
}

bool ReadRectRecord(IntReader& in, Rect& r) {
    int* const fields[] = {&r.left, &r.top, &r.right, &r.bottom};
    return in.NextInto(fields, 4);
}

}  // namespace

ReadResult ReadFrameArray(std::istream& stream, std::vector<AnimFrame>& frames, int& frameCount,
                          std::span<FrameList> clearFirst) {
    IntReader in(stream);
    ReadResult result;
    if (!ReadRecordCount(in, result)) {
        return result;
    }
    for (FrameList& list : clearFirst) {
        list.Clear();
    }
    frames.assign(static_cast<std::size_t>(result.count), AnimFrame{});
    frameCount = result.count;
    for (AnimFrame& frame : frames) {
        if (!ReadFrameRecord(in, frame)) {
            break;
        }
        ++result.read;
    }
    FinishRecords(in, result);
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
    rects.assign(static_cast<std::size_t>(result.count), Rect{});
    count = result.count;
    for (Rect& rect : rects) {
        if (!ReadRectRecord(in, rect)) {
            break;
        }
        ++result.read;
    }
    FinishRecords(in, result);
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
