#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace orbelune {

class DataPaths;
class Display;
class Surface;

// One title menu frame: the picture of the selected entry, read from its file every frame.
class TitleMenu {
public:
    TitleMenu() = default;
    virtual ~TitleMenu();

    void Frame(Display& display, const DataPaths& paths, int selection);
};

}  // namespace orbelune
