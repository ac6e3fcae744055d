#pragma once

#include <string>
#include <string_view>

namespace orbelune {

// Where the X server of a display name (DISPLAY) listens: a local socket, or a host's TCP port.
struct XServerAddress {
    bool valid = false;
    std::string socket;  // a local display's socket; empty for one over TCP
    std::string host;
    int port = 0;
    friend bool operator==(const XServerAddress&, const XServerAddress&) = default;
};

XServerAddress XServerAt(std::string_view display);

// Why no window could be opened, in the player's words: each display a variable names (DISPLAY,
// WAYLAND_DISPLAY) and what was found there, or that neither is set. A null or empty value is
// not set. Looks at each display's socket, so it is for a start-up that has already failed.
std::string NoDisplayReason(const char* display, const char* waylandDisplay,
                            const char* runtimeDir);

}  // namespace orbelune
