#pragma once

#include <filesystem>
#include <istream>
#include <span>
#include <vector>

#include "data/AnimFrame.h"
#include "data/FrameList.h"
#include "data/ReadResult.h"
#include "platform/image/Rect.h"

namespace orbelune {

// Frame record file into an owner's frame array. Missing or refused file: the owner keeps what
// it had. clearFirst (the boss): the old array is released and these lists cleared before
// reading.
ReadResult LoadFrameArray(std::vector<AnimFrame>& frames, int& frameCount,
                          const std::filesystem::path& path, std::span<FrameList> clearFirst = {});
// Frame record file appended to a list through a working frame; a short file repeats the last
// record read. Does not rewind.
ReadResult LoadFrameList(FrameList& list, AnimFrame& working, const std::filesystem::path& path);
ReadResult LoadGlyphRects(std::vector<Rect>& rects, int& count, const std::filesystem::path& path);

// The same readers on an open text stream (the files' parsing cores).
ReadResult ReadFrameArray(std::istream& in, std::vector<AnimFrame>& frames, int& frameCount,
                          std::span<FrameList> clearFirst = {});
ReadResult ReadFrameList(std::istream& in, FrameList& list, AnimFrame& working);
ReadResult ReadGlyphRects(std::istream& in, std::vector<Rect>& rects, int& count);

}  // namespace orbelune
