#include "data/MaskReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/DataFile.h"

namespace orbelune {

int MaskCells(const AnimFrame& frame) {
    if (frame.maskColumns < 0 || frame.maskRows < 0) {
        return -1;
    }
    std::int64_t cells = std::int64_t{frame.maskColumns} * frame.maskRows;
    return cells > kMaxMaskCells ? -1 : static_cast<int>(cells);
}

namespace {

// Reads size bytes at offset into buffer (already zeroed); true when all of them were there.
bool ReadAt(std::istream& in, int offset, std::uint8_t* buffer, int size) {
    if (size == 0) {
        return true;
    }
    if (offset < 0) {
        return false;
    }
    in.clear();
    in.seekg(offset, std::ios::beg);
    if (!in) {
        return false;
    }
    in.read(reinterpret_cast<char*>(buffer), size);
    return in.gcount() == size;
}

// The frames with a mask to read, by index, and the cells of all their masks together.
struct MasksToRead {
    std::vector<std::size_t> frames;
    std::size_t cells = 0;
};

std::string RefusedWhy(std::size_t k, const AnimFrame& frame) {
    return "frame " + std::to_string(k) + ": mask of " + std::to_string(frame.maskColumns) + " x " +
           std::to_string(frame.maskRows) + " cells refused";
}

}  // namespace

ReadResult ReadMasks(std::istream& in, std::vector<AnimFrame>& frames) {
    ReadResult result;
    result.status = ReadResult::kOk;
    result.count = static_cast<int>(frames.size());
    // Only the last refused frame is named, and the first short one when none is refused.
    std::optional<std::size_t> lastRefused;
    MasksToRead toRead;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        AnimFrame& frame = frames[k];
        const int cells = MaskCells(frame);
        if (cells < 0) {
            lastRefused = k;
        } else if (cells == 0) {
            // An empty mask holds no bytes: it reads as none, as an empty vector's data would.
            frame.mask.reset();
            ++result.read;
        } else {
            toRead.frames.push_back(k);
            toRead.cells += static_cast<std::size_t>(cells);
        }
    }
    // One zeroed block for every mask, each frame its own part of it: a file of many frames
    // costs one allocation, however few of their bytes it holds.
    MaskBytes block = toRead.cells > 0 ? NewMask(toRead.cells) : nullptr;
    std::size_t used = 0;
    for (std::size_t k : toRead.frames) {
        AnimFrame& frame = frames[k];
        const int cells = MaskCells(frame);
        frame.mask = MaskBytes(block, block.get() + used);
        used += static_cast<std::size_t>(cells);
        if (ReadAt(in, frame.maskOffset, frame.mask.get(), cells)) {
            ++result.read;
        } else if (result.status == ReadResult::kOk) {
            result.status = ReadResult::kShort;
            result.why = "frame " + std::to_string(k) + ": mask runs past the end of the file";
        }
    }
    if (lastRefused) {
        result.status = ReadResult::kMalformed;
        result.why = RefusedWhy(*lastRefused, frames[*lastRefused]);
    }
    return result;
}

ReadResult LoadMasks(std::vector<AnimFrame>& frames, const std::filesystem::path& path) {
    return LoadDataFile(path, [&](std::istream& in) { return ReadMasks(in, frames); });
}

void ReleaseMasks(std::vector<AnimFrame>& frames) {
    for (AnimFrame& frame : frames) {
        frame.mask.reset();
    }
}

}  // namespace orbelune
