/*
 * Gives a test its own folder: Write stores the given bytes and returns the path to hand to a
 * reader, while Missing names a file for the case where there is none.
 */
#pragma once

#include <gtest/gtest.h>

#include "TempDir.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace orbelune::testing {

// A private temporary folder for the files one test writes.
class TempFolder {
public:
    const std::filesystem::path& Root() const { return dir_.path(); }

    std::filesystem::path Write(const std::filesystem::path& relative,
                                std::string_view bytes) const {
        std::filesystem::path p = Root() / relative;
        std::filesystem::create_directories(p.parent_path());
        // Binary mode keeps line ends as given, and the stream is closed on return, before a
        // reader opens the file.
        std::ofstream out(p, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return p;
    }

    std::filesystem::path Missing() const { return Root() / "no-such-file"; }

private:
    test::TempDir dir_{"orbelune-data"};
};

}  // namespace orbelune::testing
