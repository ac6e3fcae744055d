/*
 * Frames are packed left to right in rows by a pen that successive Add calls move, so the order of
 * those calls fixes both the layout and the frame indices. Record turns a frame's stored rectangle
 * into the line that WriteRec prints and can append the frame's mask on the way. Render paints
 * from the same stored rectangles, and WriteSheet saves that painting.
 */
#include "SpriteSheet.h"

#include <algorithm>
#include <sstream>

namespace assetgen {

// Cells are stored column by column, so cell (c, r) is the byte at offset + c * rows + r.
int MaskFile::Add(const Canvas& picture, Colour key, int columns, int rows) {
    const int offset = static_cast<int>(bytes_.size());
    const int h = picture.Height();
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Rows are counted up from the bottom edge. A picture 20 high with 3 rows gets tops
            // -4, 4 and 12, and the pixels above the picture fail Inside and count as uncovered.
            const int top = h - 8 * (rows - r);
            int covered = 0;
            for (int y = top; y < top + 8; ++y) {
                for (int x = 8 * c; x < 8 * c + 8; ++x) {
                    if (picture.Inside(x, y) && picture.At(x, y) != key) {
                        ++covered;
                    }
                }
            }
            // A cell has 64 pixels, so 32 is the half that makes it solid.
            bytes_.push_back(covered >= 32 ? 1 : 0);
        }
    }
    return offset;
}

SpriteSheet::SpriteSheet(Colour key, int maxWidth, int gap)
    : key_(key), maxWidth_(maxWidth), gap_(gap), penX_(gap), penY_(gap) {}

int SpriteSheet::Add(const Canvas& picture) {
    const int w = picture.Width();
    const int h = picture.Height();
    // With a width limit of 64 and a gap of 2, a second 30-wide picture would need 34 + 30 + 2 =
    // 66 and starts a new row. The second test stops an overwide picture from leaving an empty row
    // behind; it is placed anyway and widens the sheet.
    if (penX_ + w + gap_ > maxWidth_ && penX_ > gap_) {
        penX_ = gap_;
        penY_ += rowHeight_ + gap_;
        rowHeight_ = 0;
    }
    Placed p{picture, {penX_, penY_, penX_ + w, penY_ + h}, w, h};
    frames_.push_back(p);
    penX_ += w + gap_;
    usedWidth_ = std::max(usedWidth_, penX_);
    rowHeight_ = std::max(rowHeight_, h);
    return Count() - 1;
}

// The empty rectangle makes Render skip this frame. It takes an index but no room, as the pen
// stays put.
int SpriteSheet::AddUnpainted(int width, int height) {
    frames_.push_back(Placed{Canvas(width, height, key_), {0, 0, 0, 0}, width, height});
    return Count() - 1;
}

// Each call with masks appends a fresh mask, even for a frame already recorded.
FrameRecord SpriteSheet::Record(int i, MaskFile* masks, int columns, int rows) const {
    const Placed& p = frames_[static_cast<std::size_t>(i)];
    FrameRecord r;
    r.source = p.source;
    r.width = p.width;
    r.height = p.height;
    if (masks) {
        // A negative count means whole cells rounded up, so a width of 20 gives 3 columns.
        r.maskColumns = columns >= 0 ? columns : (p.width + 7) / 8;
        r.maskRows = rows >= 0 ? rows : (p.height + 7) / 8;
        r.maskOffset = masks->Add(p.picture, key_, r.maskColumns, r.maskRows);
    }
    return r;
}

Canvas SpriteSheet::Render() const {
    int w = usedWidth_;
    // penY_ is still the top of the last row, so that row's height is added here.
    int h = penY_ + rowHeight_ + gap_;
    w = std::max(w, 8);
    h = std::max(h, 8);
    Canvas sheet(w, h, key_);
    for (const Placed& p : frames_) {
        if (p.source.right > p.source.left) {
            sheet.Paste(p.picture, p.source.left, p.source.top, key_);
        }
    }
    return sheet;
}

void WriteRec(const std::filesystem::path& path, const std::vector<FrameRecord>& records) {
    std::ostringstream out;
    out << records.size() << "\r\n";
    for (const FrameRecord& r : records) {
        out << r.source.left << ' ' << r.source.top << ' ' << r.source.right << ' '
            << r.source.bottom << ' ' << r.width << ' ' << r.height << ' ' << r.maskColumns << ' '
            << r.maskRows << ' ' << r.maskOffset << "\r\n";
    }
    WriteText(path, out.str());
}

void WriteGlyphRec(const std::filesystem::path& path, const std::vector<SourceRect>& rects) {
    std::ostringstream out;
    out << rects.size() << "\r\n";
    for (const SourceRect& r : rects) {
        out << r.left << ' ' << r.top << ' ' << r.right << ' ' << r.bottom << "\r\n";
    }
    WriteText(path, out.str());
}

void WriteSheet(const SpriteSheet& sheet, Colour key, const std::filesystem::path& path) {
    Canvas c = sheet.Render();
    ProtectKey(c, key);
    WriteBmp(c, path);
}

}  // namespace assetgen
