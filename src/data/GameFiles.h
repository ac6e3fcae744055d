#pragma once

#include <array>
#include <span>
#include <string_view>

namespace orbelune {

// How the game reads a file.
enum class FileKind {
    kPicture,     // BMP through the bitmap loader
    kFrameArray,  // frame record file read into an owner's frame array
    kFrameList,   // frame record file read straight into a list
    kGlyphRects,  // four-number records
    kMasks,       // collision masks, placed by the frames of frameFiles
    kPattern,
    kStageMap,
    kItems,
    kDemo,
    kWave,
};

struct GameFile {
    std::string_view name;  // the game's own name, as it resolves under the data folder
    FileKind kind;
    // For masks: the frame record files whose frames point into it.
    std::array<std::string_view, 3> frameFiles{};
};

// Every data file the game reads, each once, in loading order (start-up, stages, title, sounds).
std::span<const GameFile> GameFiles();
std::string_view FileKindName(FileKind kind);

}  // namespace orbelune
