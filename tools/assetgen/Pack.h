#pragma once

#include <filesystem>

namespace assetgen {

// Each writes its share of the pack under root (root/Image, root/Sound), the same bytes on
// every run.
void WritePictures(const std::filesystem::path& root);  // every .bmp with its .rec and .col
void WriteSounds(const std::filesystem::path& root);    // the 15 waves
void WriteScripts(const std::filesystem::path& root);   // .ptn, .map, .itm and the demo

}  // namespace assetgen
