#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace orbelune::fuzz {

// The input written to a per-process file, for readers that only take a path.
inline std::filesystem::path WriteInput(const std::uint8_t* data, std::size_t size,
                                        const char* extension) {
    // Memory-backed when the system has it: the file is rewritten for every input.
    static const std::filesystem::path dir = std::filesystem::is_directory("/dev/shm")
                                                 ? std::filesystem::path("/dev/shm")
                                                 : std::filesystem::temp_directory_path();
    std::filesystem::path p = dir / ("orbelune-fuzz-" + std::to_string(getpid()) + extension);
    if (std::FILE* f = std::fopen(p.c_str(), "wb")) {
        if (size > 0) {
            std::fwrite(data, 1, size, f);
        }
        std::fclose(f);
    }
    return p;
}

}  // namespace orbelune::fuzz
