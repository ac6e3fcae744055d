#include "platform/browser/Browser.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <chrono>

namespace orbelune {

namespace {

// Sleep requests are rounded to whole milliseconds and browser timers fire up to about a
// millisecond late; the last stretch is spun so that no frame is cut short.
constexpr auto kTimerMargin = std::chrono::milliseconds(1);

std::chrono::steady_clock::time_point resumed = std::chrono::steady_clock::now();
std::chrono::steady_clock::duration busy{};
std::chrono::steady_clock::time_point lastFrameStart{};

void HandOver(int milliseconds) {
    busy += std::chrono::steady_clock::now() - resumed;
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    resumed = std::chrono::steady_clock::now();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

void BrowserWaitUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left = deadline - std::chrono::steady_clock::now();
    const auto sleep = std::chrono::duration_cast<std::chrono::milliseconds>(left - kTimerMargin);
    HandOver(sleep.count() > 0 ? static_cast<int>(sleep.count()) : 0);
    while (std::chrono::steady_clock::now() < deadline) {
    }
    resumed = std::chrono::steady_clock::now();
}

void BrowserGameFrameDone(std::chrono::steady_clock::time_point frameStart) {
    const auto now = std::chrono::steady_clock::now();
    busy += now - resumed;
    resumed = now;
    const double interval = lastFrameStart == std::chrono::steady_clock::time_point{}
                                ? 0.0
                                : Milliseconds(frameStart - lastFrameStart);
    lastFrameStart = frameStart;
    // clang-format off
    EM_ASM({
        const frames = Module["orbeluneFrames"] || (Module["orbeluneFrames"] = []);
        if (frames.length < 100000) {
            frames.push({interval: $0, work: $1});
        }
    }, interval, Milliseconds(busy));
    // clang-format on
    busy = {};
}

void BrowserShowFrame(const void* pixels, int width, int height) {
    // One ImageData over the game's own pixels, made again only when they move.
    // clang-format off
    EM_ASM({
        let frame = Module["orbeluneFrame"];
        if (!frame || frame.data.buffer !== HEAPU8.buffer || frame.data.byteOffset !== $0 ||
            frame.width !== $1 || frame.height !== $2) {
            frame = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, $0, $1 * $2 * 4), $1, $2);
            Module["orbeluneFrame"] = frame;
        }
        Module["canvas"].getContext("2d").putImageData(frame, 0, 0);
    }, pixels, width, height);
    // clang-format on
}

// The page's side of these is web/replay.js, which sets up Module.orbelune*; a page without it
// has no replays, and these do nothing there.
bool BrowserSay(std::string_view line) {
    // clang-format off
    EM_ASM({
        const say = Module["orbeluneSay"];
        if (say) {
            say(UTF8ToString($0, $1));
        }
    }, line.data(), line.size());
    // clang-format on
    return true;
}

std::string BrowserTakeReplay(std::size_t maxBytes) {
    // clang-format off
    const int size = EM_ASM_INT({
        const waiting = Module["orbeluneReplays"];
        if (!waiting || waiting.length === 0) {
            return 0;
        }
        Module["orbeluneTaken"] = waiting.shift().subarray(0, $0);
        return Module["orbeluneTaken"].length;
    }, static_cast<double>(maxBytes) + 1);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0) {
        EM_ASM({
            HEAPU8.set(Module["orbeluneTaken"], $0);
            Module["orbeluneTaken"] = null;
        }, text.data());
    }
    // clang-format on
    return text;
}

std::optional<bool> BrowserKeepsGames() {
    // clang-format off
    return EM_ASM_INT({ return Module["orbeluneKeepGames"] ? 1 : 0; }) != 0;
    // clang-format on
}

void BrowserGamesKept() {
    // clang-format off
    EM_ASM({
        if (Module["orbeluneGamesKept"]) {
            Module["orbeluneGamesKept"]();
        }
    });
    // clang-format on
}

void BrowserOfferReplay(std::string_view replay, std::string_view link) {
    // clang-format off
    EM_ASM({
        if (Module["orbeluneOfferReplay"]) {
            Module["orbeluneOfferReplay"](UTF8ToString($0, $1), UTF8ToString($2, $3));
        }
    }, replay.data(), replay.size(), link.data(), link.size());
    // clang-format on
}

}  // namespace orbelune

#else

namespace orbelune {

void BrowserWaitUntil(std::chrono::steady_clock::time_point) {}
void BrowserGameFrameDone(std::chrono::steady_clock::time_point) {}
void BrowserShowFrame(const void*, int, int) {}
bool BrowserSay(std::string_view) {
    return false;
}
std::string BrowserTakeReplay(std::size_t) {
    return {};
}
std::optional<bool> BrowserKeepsGames() {
    return std::nullopt;
}
void BrowserGamesKept() {}
void BrowserOfferReplay(std::string_view, std::string_view) {}

}  // namespace orbelune

#endif
