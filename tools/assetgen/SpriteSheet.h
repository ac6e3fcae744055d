#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Bmp.h"

namespace assetgen {

struct SourceRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// One line of a frame record file.
struct FrameRecord {
    SourceRect source;
    int width = 0;
    int height = 0;
    int maskColumns = 0;
    int maskRows = 0;
    int maskOffset = 0;
};

// The bytes of a collision mask file; masks are appended and found by their offsets.
class MaskFile {
public:
    // Cell (c, r) of a columns x rows mask is solid when the picture covers at least half of
    // it; the mask's bottom row ends at the picture's bottom edge.
    int Add(const Canvas& picture, Colour key, int columns, int rows);
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

// Packs frame pictures onto one sheet, row by row, and remembers where each one went, so that
// the sheet and its frame records come from the same data.
class SpriteSheet {
public:
    SpriteSheet(Colour key, int maxWidth, int gap = 2);

    // Returns the frame's index on this sheet.
    int Add(const Canvas& picture);
    // A frame whose picture is empty but whose size the game reads.
    int AddUnpainted(int width, int height);

    SourceRect Source(int i) const { return frames_[static_cast<std::size_t>(i)].source; }
    const Canvas& Picture(int i) const { return frames_[static_cast<std::size_t>(i)].picture; }
    int Count() const { return static_cast<int>(frames_.size()); }
    // The frame record, its mask appended to masks (mask of the given size; by default the
    // frame's own size in cells). Without masks the mask fields are 0.
    FrameRecord Record(int i, MaskFile* masks, int columns = -1, int rows = -1) const;
    FrameRecord Record(int i) const { return Record(i, nullptr); }

    Canvas Render() const;

private:
    struct Placed {
        Canvas picture;
        SourceRect source;
        int width;
        int height;
    };
    Colour key_;
    int maxWidth_;
    int gap_;
    int penX_;
    int penY_;
    int rowHeight_ = 0;
    int usedWidth_ = 0;
    std::vector<Placed> frames_;
};

void WriteRec(const std::filesystem::path& path, const std::vector<FrameRecord>& records);
void WriteGlyphRec(const std::filesystem::path& path, const std::vector<SourceRect>& rects);
// Writes the sheet with its key protected.
void WriteSheet(const SpriteSheet& sheet, Colour key, const std::filesystem::path& path);

}  // namespace assetgen
