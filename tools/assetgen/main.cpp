// Writes the game's own asset pack into the folder given on the command line.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string_view>

#include "ArtIcons.h"
#include "Pack.h"

// The exit status is 0 on success, 1 when a writer throws and 2 for a wrong number of arguments.
int main(int argc, char** argv) {
    // The count is tested first, so argv[1] and argv[2] exist when they are read.
    if (argc == 3 && std::string_view(argv[1]) == "--icons") {
        try {
            assetgen::WriteIcons(argv[2]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "orbelune-assetgen: %s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR | --icons ICON_DIR\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path root = argv[1];
        // The folders must exist before the writers run, since WriteWave opens its files without
        // creating any. Folders already there are accepted, so a pack can be written over an
        // earlier one.
        std::filesystem::create_directories(root / "Image" / "1");
        std::filesystem::create_directories(root / "Image" / "2");
        std::filesystem::create_directories(root / "Sound");
        assetgen::WritePictures(root);
        assetgen::WriteSounds(root);
        assetgen::WriteScripts(root);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orbelune-assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
