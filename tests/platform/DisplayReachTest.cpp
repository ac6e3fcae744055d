// What the start-up failure says about each display it was given.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "TempDir.h"
#include "platform/video/internal/DisplayReach.h"

namespace orbelune {
namespace {

TEST(XServerAt, ReadsDisplayNamesAsTheXLibraryDoes) {
    struct Case {
        const char* display;
        XServerAddress expected;
    };
    // The fields show whether the name could be read, the local socket path, the host and the TCP
    // port. The port is 6000 plus the display number, so localhost:10.0 gives 6010 and box:60000
    // would give 66000, above 65535. A screen number such as .1 must be numeric but leaves no
    // trace in the address. The name localhost still means TCP; an empty host or unix means the
    // local socket.
    const Case cases[] = {
        {":0", {true, "/tmp/.X11-unix/X0", "", 0}},
        {":12.1", {true, "/tmp/.X11-unix/X12", "", 0}},
        {"unix:3", {true, "/tmp/.X11-unix/X3", "", 0}},
        {"unix/box:4", {true, "/tmp/.X11-unix/X4", "", 0}},
        {"localhost:10.0", {true, "", "localhost", 6010}},
        {"tcp/example.org:2", {true, "", "example.org", 6002}},
        {"tcp/:2", {}},  // TCP to no host
        {"", {}},
        {"garbage", {}},
        {":", {}},
        {":x", {}},
        {":1.x", {}},
        {"box::0", {}},     // DECnet
        {"box:60000", {}},  // past the last port
        {"what/box:0", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XServerAt(c.display), c.expected) << '"' << c.display << '"';
    }
}

// A socket that accepts connections (into its backlog) and never answers them.
class Listener {
public:
    // A failure at any step is kept for Ok() and not thrown, so the caller must ask before relying
    // on the socket.
    explicit Listener(const sockaddr* address, socklen_t length, int family)
        : fd_(::socket(family, SOCK_STREAM, 0)) {
        ok_ = fd_ >= 0 && ::bind(fd_, address, length) == 0 && ::listen(fd_, 4) == 0;
    }
    // A copy would close the same descriptor a second time.
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;
    // Closing leaves a Unix socket's file on disk, which the Wayland test uses for its stale
    // socket.
    ~Listener() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    bool Ok() const { return ok_; }

private:
    int fd_;
    bool ok_ = false;
};

// The steps depend on their order: first no socket file, then a listening one, then the file left
// behind after the listener ends. The first and last must give the same text.
TEST(NoDisplayReason, SaysWhatWasFoundAtTheWaylandSocket) {
    test::TempDir dir("orbelune-wayland-socket");
    const std::string runtime = dir.path().string();
    const std::string socket = runtime + "/wayland-7";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array and the copy includes the ending zero, so the path must be shorter
    // than the array.
    ASSERT_LT(socket.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
    const std::string gone =
        "cannot open the display wayland-7 (WAYLAND_DISPLAY): no Wayland "
        "compositor answers at " +
        socket;
    EXPECT_EQ(NoDisplayReason(nullptr, "wayland-7", runtime.c_str()), gone);
    {
        const Listener listener(reinterpret_cast<const sockaddr*>(&address), sizeof address,
                                AF_UNIX);
        ASSERT_TRUE(listener.Ok());
        // Once something accepts the connection, the compositor counts as present and the blame
        // moves to SDL.
        const std::string there = "SDL could not use the Wayland compositor at " + socket;
        EXPECT_EQ(NoDisplayReason(nullptr, "wayland-7", runtime.c_str()),
                  "cannot open the display wayland-7 (WAYLAND_DISPLAY): " + there);
        // A path is taken as it is, whatever the runtime folder.
        EXPECT_EQ(NoDisplayReason("", socket.c_str(), nullptr),
                  "cannot open the display " + socket + " (WAYLAND_DISPLAY): " + there);
    }
    // A socket file nobody listens on any more.
    EXPECT_EQ(NoDisplayReason(nullptr, "wayland-7", runtime.c_str()), gone);
    // A bare name such as wayland-7 is only found through the runtime folder, so without one the
    // text names the missing variable.
    EXPECT_EQ(NoDisplayReason(nullptr, "wayland-7", nullptr),
              "cannot open the display wayland-7 (WAYLAND_DISPLAY): XDG_RUNTIME_DIR is not set, "
              "so its socket cannot be found");
    // Empty variables count as unset, and a runtime folder alone names no display.
    EXPECT_EQ(NoDisplayReason("", "", runtime.c_str()),
              "no display to show a window on (DISPLAY and WAYLAND_DISPLAY are not set)");
}

// Display n maps to port 6000 + n, so 500 to 599 try ports 6500 to 6599, above those of ordinary
// displays.
TEST(NoDisplayReason, SaysWhetherAnXServerAnswersOverTcp) {
    // A free port of the X range on this machine, listened on, then let go.
    for (int n = 500; n < 600; ++n) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(6000 + n));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const std::string display = "127.0.0.1:" + std::to_string(n);
        const std::string named = "cannot open the display " + display + " (DISPLAY): ";
        {
            const Listener listener(reinterpret_cast<const sockaddr*>(&address), sizeof address,
                                    AF_INET);
            // The port is probably in use, so the next one is tried.
            if (!listener.Ok()) {
                continue;
            }
            EXPECT_EQ(NoDisplayReason(display.c_str(), nullptr, nullptr),
                      named + "the X server there refused the connection");
        }
        // The listener ended with its block, so the same address is now closed and the text must
        // change.
        EXPECT_EQ(NoDisplayReason(display.c_str(), nullptr, nullptr),
                  named + "no X server answers there");
        // One free port is enough; the skip below is reached only when all 100 failed.
        return;
    }
    GTEST_SKIP() << "no free port from 6500 to 6599";
}

}  // namespace
}  // namespace orbelune
