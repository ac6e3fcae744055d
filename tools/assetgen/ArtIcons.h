#pragma once

#include <filesystem>

namespace assetgen {

// The application icon: the ship on a round badge, at every size the desktop's hicolor theme
// uses (16 to 256 pixels), as PNG files root/hicolor/NxN/apps/<kIconName>.png.
inline constexpr const char* kIconName = "org.orbelune.Orbelune";
inline constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
void WriteIcons(const std::filesystem::path& root);

}  // namespace assetgen
