/*
 * Works out why no window could be opened, by knocking on the sockets the display variables lead
 * to. NoDisplayReason takes DISPLAY and then WAYLAND_DISPLAY and joins one finding for each that
 * is set. An X display name is first parsed into a socket path or a host and port, and a Wayland
 * name is resolved against the runtime directory. Both then go through TryConnect, whose errno
 * value decides the wording. A connection that succeeds still yields a failure text, since the
 * caller already knows that no window opened.
 */
#include "DisplayReach.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
#include <vector>

namespace orbelune {

namespace {

// Display number n of a host listens on TCP port 6000 + n, so display 1 is port 6001.
constexpr int kXPortBase = 6000;
// A display over the network that does not answer in this time is taken as gone: the X
// library has already waited its own time for it.
constexpr int kTcpWaitMs = 2000;

// Stricter than std::stoi, which would also take a sign, leading spaces or trailing text; an empty
// string is not a number here.
bool AllDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

// 0 when something accepted the connection, else the error of the last try.
int TryConnect(int family, const sockaddr* address, socklen_t length) {
    // Non-blocking, so that a silent host costs at most the poll below and not the system's own
    // much longer connect timeout.
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return errno;
    }
    // errno is copied at once, before the later calls, close among them, can overwrite it.
    int error = ::connect(fd, address, length) == 0 ? 0 : errno;
    if (error == EINPROGRESS) {
        pollfd waiting{fd, POLLOUT, 0};
        const int ready = ::poll(&waiting, 1, kTcpWaitMs);
        socklen_t size = sizeof error;
        // Being writable only means that the attempt has ended. SO_ERROR tells how: it puts 0 into
        // error on success, else the reason for the failure. Any other poll result counts as a
        // timeout.
        if (ready == 1) {
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size);
        } else {
            error = ETIMEDOUT;
        }
    }
    ::close(fd);
    return error;
}

int ConnectLocal(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t room = sizeof address.sun_path - (abstract ? 1 : 0) - 1;
    // A path that does not fit is refused and not cut, as a shortened one would name a different
    // socket.
    if (path.size() > room) {
        return ENAMETOOLONG;
    }
    std::memcpy(address.sun_path + (abstract ? 1 : 0), path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) +
                                               (abstract ? 1 : 0) + path.size() + 1);
    return TryConnect(AF_UNIX, reinterpret_cast<const sockaddr*>(&address), length);
}

// Errors that mean nobody is listening there. Others, such as EACCES, fall through to the callers'
// strerror text, because something may be there that cannot be reached.
bool NoAnswer(int error) {
    return error == ENOENT || error == ECONNREFUSED || error == ETIMEDOUT ||
           error == EHOSTUNREACH || error == ENETUNREACH || error == ENOTSOCK;
}

std::string XFailure(std::string_view display) {
    const XServerAddress at = XServerAt(display);
    if (!at.valid) {
        return "not a display name such as :0";
    }
    int error = 0;
    if (!at.socket.empty()) {
        // The X library tries the abstract socket of that name first, then the file.
        error = ConnectLocal(at.socket, true);
        // The second try replaces the first error, so what gets reported is the result for the
        // socket file.
        if (error != 0) {
            error = ConnectLocal(at.socket, false);
        }
    } else {
        // The family is left unspecified, so the lookup may return both IPv4 and IPv6 addresses.
        addrinfo hints{};
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const std::string port = std::to_string(at.port);
        if (const int lookup = ::getaddrinfo(at.host.c_str(), port.c_str(), &hints, &found);
            lookup != 0) {
            return "the host " + at.host + " is not known (" + ::gai_strerror(lookup) + ")";
        }
        // Starts as a failure so that the loop is entered. It stops at the first address that
        // accepts; otherwise the last address's error is kept. Each silent address can take the
        // full wait, so two of them take about four seconds.
        error = ECONNREFUSED;
        for (const addrinfo* a = found; a != nullptr && error != 0; a = a->ai_next) {
            error = TryConnect(a->ai_family, a->ai_addr, a->ai_addrlen);
        }
        ::freeaddrinfo(found);
    }
    if (error == 0) {
        return "the X server there refused the connection";
    }
    if (NoAnswer(error)) {
        return "no X server answers there";
    }
    return std::string("cannot reach it: ") + std::strerror(error);
}

std::string WaylandFailure(std::string_view name, const char* runtimeDir) {
    std::string path(name);
    // An absolute name is used as it is and needs no runtime directory. Otherwise wayland-0 with
    // /run/user/1000 gives /run/user/1000/wayland-0.
    if (!name.starts_with('/')) {
        if (runtimeDir == nullptr || *runtimeDir == '\0') {
            return "XDG_RUNTIME_DIR is not set, so its socket cannot be found";
        }
        path = std::string(runtimeDir) + "/" + path;
    }
    const int error = ConnectLocal(path, false);
    if (error == 0) {
        return "SDL could not use the Wayland compositor at " + path;
    }
    if (NoAnswer(error)) {
        return "no Wayland compositor answers at " + path;
    }
    return "cannot reach " + path + ": " + std::strerror(error);
}

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

}  // namespace

// [protocol/][host]:number[.screen], as the X library reads it.
XServerAddress XServerAt(std::string_view display) {
    // Starts out invalid, and each early return comes before a field is filled, so an invalid
    // result always equals a default one.
    XServerAddress at;
    // The last colon is the one before the number; any earlier ones stay in the host part.
    const std::size_t colon = display.rfind(':');
    if (colon == std::string_view::npos) {
        return at;
    }
    std::string_view host = display.substr(0, colon);
    std::string_view number = display.substr(colon + 1);
    // The screen is checked and then dropped, since it plays no part in the address: :0.1 leads to
    // the same server as :0, while ":0." is refused for its empty screen.
    if (const std::size_t dot = number.find('.'); dot != std::string_view::npos) {
        if (!AllDigits(number.substr(dot + 1))) {
            return at;
        }
        number = number.substr(0, dot);
    }
    // At most five digits keeps std::stoi below from throwing for a number out of range. A host
    // still ending in a colon comes from the double-colon form, host::0, which is not handled.
    if (!AllDigits(number) || number.size() > 5 || host.ends_with(':')) {
        return at;
    }
    std::string_view protocol;
    if (const std::size_t slash = host.find('/'); slash != std::string_view::npos) {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    const bool tcp = protocol == "tcp" || protocol == "inet" || protocol == "inet6";
    if (!protocol.empty() && !tcp && protocol != "unix" && protocol != "local") {
        return at;
    }
    const int n = std::stoi(std::string(number));
    // Both :0 and unix:0 give /tmp/.X11-unix/X0, and so does local/box:0, whose host is ignored.
    // An explicit tcp wins over the host name, so tcp/unix:0 looks for a host called unix.
    const bool local = !tcp && (!protocol.empty() || host.empty() || host == "unix");
    if (local) {
        at.socket = "/tmp/.X11-unix/X" + std::to_string(n);
    } else {
        // TCP needs a host, so tcp/:0 is invalid. Numbers above 59535 would pass the last port,
        // 65535.
        if (host.empty() || n > 65535 - kXPortBase) {
            return at;
        }
        at.host = host;
        at.port = kXPortBase + n;
    }
    at.valid = true;
    return at;
}

std::string NoDisplayReason(const char* display, const char* waylandDisplay,
                            const char* runtimeDir) {
    std::vector<std::string> tried;
    if (Set(display)) {
        tried.push_back(std::string("the display ") + display + " (DISPLAY): " + XFailure(display));
    }
    if (Set(waylandDisplay)) {
        tried.push_back(std::string("the display ") + waylandDisplay +
                        " (WAYLAND_DISPLAY): " + WaylandFailure(waylandDisplay, runtimeDir));
    }
    if (tried.empty()) {
        return "no display to show a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    }
    // With both variables set this reads "cannot open the display :0 (DISPLAY): ...; nor the
    // display wayland-0 (WAYLAND_DISPLAY): ...".
    std::string reason = "cannot open " + tried.front();
    for (std::size_t i = 1; i < tried.size(); ++i) {
        reason += "; nor " + tried[i];
    }
    return reason;
}

}  // namespace orbelune
