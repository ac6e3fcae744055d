#include "platform/browser/Browser.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <chrono>
#include <string>

namespace orbelune {

namespace {

// Sleep requests are rounded to whole milliseconds and browser timers fire up to about a
// millisecond late; the last stretch is spun so that no frame is cut short.
constexpr auto kTimerMargin = std::chrono::milliseconds(1);

std::chrono::steady_clock::time_point resumed = std::chrono::steady_clock::now();
std::chrono::steady_clock::duration busy{};
std::chrono::steady_clock::time_point lastFrameStart{};
int menuShown = -1;  // what the page was last told; -1 before it is told anything

void HandOver(int milliseconds) {
    busy += std::chrono::steady_clock::now() - resumed;
    emscripten_sleep(static_cast<unsigned>(milliseconds));
    resumed = std::chrono::steady_clock::now();
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Waits, handing the thread to the browser 5 ms at a time for at most `turns` turns, until
// `state` reads other than 0 (1: done, 2: failed); 0 when it never did.
template <typename State>
int AwaitState(State state, int turns) {
    for (int turn = 0; turn < turns; ++turn) {
        if (const int s = state(); s != 0) {
            return s;
        }
        HandOver(5);
    }
    return 0;
}

// Waits, at most two seconds, until the page has finished with the settings folder; true when
// it reported no error.
bool AwaitSettings() {
    return AwaitState([] { return EM_ASM_INT({ return Module["orbeluneSettingsDone"] || 0; }); },
                      400) == 1;
}

std::string LockWhy(const std::string& name) {
    // clang-format off
    const int size = EM_ASM_INT({
        Module["orbeluneWhy"] = String(Module["orbeluneLocks"][UTF8ToString($0)].why);
        return lengthBytesUTF8(Module["orbeluneWhy"]);
    }, name.c_str());
    std::string why(static_cast<std::size_t>(size), '\0');
    EM_ASM({ stringToUTF8(Module["orbeluneWhy"], $0, $1 + 1); }, why.data(), size);
    // clang-format on
    return why;
}

// Waits, up to ten seconds, until the page is done with the storage lock `name`: its state 1, or
// 2 on a failure, whose reason is the lock's `why`. A wait given up marks the lock abandoned, and
// a lock the browser grants after that is let go at once.
bool AwaitLock(const std::string& name, std::string& why) {
    const int state = AwaitState(
        [&name] {
            // clang-format off
            return EM_ASM_INT({
                return Module["orbeluneLocks"][UTF8ToString($0)].state;
            }, name.c_str());
            // clang-format on
        },
        2000);
    if (state == 2) {
        why = "the browser's storage: " + LockWhy(name);
    }
    if (state != 0) {
        return state == 1;
    }
    // clang-format off
    EM_ASM({ Module["orbeluneLocks"][UTF8ToString($0)].abandoned = true; }, name.c_str());
    // clang-format on
    why = "another page of the game held the browser's storage for ten seconds";
    return false;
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

bool BrowserMountSettings(const std::string& folder) {
    // clang-format off
    EM_ASM({
        const folder = UTF8ToString($0);
        Module["orbeluneSettingsDone"] = 0;
        try {
            FS.mkdirTree(folder);
            FS.mount(IDBFS, {}, folder);
            Module["orbeluneSettingsFolder"] = folder;
        } catch (e) {
            Module["orbeluneSettingsDone"] = 2;
            return;
        }
        FS.syncfs(true, function(err) { Module["orbeluneSettingsDone"] = err ? 2 : 1; });
    }, folder.c_str());
    // clang-format on
    return AwaitSettings();
}

bool BrowserSyncSettings() {
    // clang-format off
    EM_ASM({
        Module["orbeluneSettingsDone"] = 0;
        if (!Module["orbeluneSettingsFolder"]) {
            Module["orbeluneSettingsDone"] = 2;
            return;
        }
        FS.syncfs(false, function(err) { Module["orbeluneSettingsDone"] = err ? 2 : 1; });
    });
    // clang-format on
    return AwaitSettings();
}

bool BrowserLockStorage(const std::string& name, std::string& why) {
    // clang-format off
    EM_ASM({
        const name = UTF8ToString($0);
        const locks = Module["orbeluneLocks"] || (Module["orbeluneLocks"] = {});
        const lock = locks[name] = {state: 0};
        const pull = (release) => {
            lock.release = release;
            if (lock.abandoned) {
                release();
                return;
            }
            FS.syncfs(true, (err) => {
                lock.why = err;
                lock.state = err ? 2 : 1;
                if (err || lock.abandoned) {
                    release();
                }
            });
        };
        if (navigator.locks) {
            navigator.locks.request("orbelune:" + name, () => new Promise(pull));
        } else {
            pull(() => {});
        }
    }, name.c_str());
    // clang-format on
    return AwaitLock(name, why);
}

bool BrowserUnlockStorage(const std::string& name, std::string& why) {
    // clang-format off
    EM_ASM({
        const lock = Module["orbeluneLocks"][UTF8ToString($0)];
        lock.state = 0;
        FS.syncfs(false, (err) => {
            lock.why = err;
            lock.state = err ? 2 : 1;
            lock.release();
        });
    }, name.c_str());
    // clang-format on
    return AwaitLock(name, why);
}

void BrowserNoteMenu(bool menu) {
    if (menuShown == static_cast<int>(menu)) {
        return;
    }
    menuShown = static_cast<int>(menu);
    // clang-format off
    EM_ASM({
        document.documentElement.dataset.screen = $0 ? "menu" : "game";
    }, menu);
    // clang-format on
}

void BrowserOfferDownload(const std::string& path) {
    // The bytes are copied out, so the download does not depend on the file staying there.
    // clang-format off
    EM_ASM({
        const path = UTF8ToString($0);
        const link = document.createElement("a");
        link.href = URL.createObjectURL(new Blob([FS.readFile(path)], {type: "image/png"}));
        link.download = path.substring(path.lastIndexOf("/") + 1);
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    }, path.c_str());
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

void BrowserSetKeepGames(bool keep) {
    // clang-format off
    EM_ASM({
        Module["orbeluneKeepGames"] = $0 !== 0;
        if (Module["orbeluneKeepSwitched"]) {
            Module["orbeluneKeepSwitched"]($0 !== 0);
        }
    }, keep);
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
bool BrowserMountSettings(const std::string&) {
    return true;
}
bool BrowserSyncSettings() {
    return true;
}
bool BrowserLockStorage(const std::string&, std::string&) {
    return true;
}
bool BrowserUnlockStorage(const std::string&, std::string&) {
    return true;
}
void BrowserNoteMenu(bool) {}
void BrowserOfferDownload(const std::string&) {}
bool BrowserSay(std::string_view) {
    return false;
}
std::string BrowserTakeReplay(std::size_t) {
    return {};
}
std::optional<bool> BrowserKeepsGames() {
    return std::nullopt;
}
void BrowserSetKeepGames(bool) {}
void BrowserGamesKept() {}
void BrowserOfferReplay(std::string_view, std::string_view) {}

}  // namespace orbelune

#endif
