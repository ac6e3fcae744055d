#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace orbelune {

// The game in a web page. A page has one thread, and the browser draws the canvas, plays sound
// and delivers keys only while the game has handed that thread back; so every wait of the game
// is spent in the browser, and the time the game holds the thread per game frame is published
// to the page (Module.orbeluneFrames), where its cost can be measured.
//
// This is the one place that knows whether the game is in a page: the other rooms ask kInBrowser
// and call the functions below, which do nothing on a desktop.
#ifdef __EMSCRIPTEN__
inline constexpr bool kInBrowser = true;
#else
inline constexpr bool kInBrowser = false;
#endif

// Hands the thread to the browser until about 1 ms before the deadline and spins the rest;
// always hands it over at least once, so a late frame still lets the page draw.
void BrowserWaitUntil(std::chrono::steady_clock::time_point deadline);

// The end of a game frame's work: publishes the time from the last game frame's start to this
// one's, and the time the game held the thread since the last game frame's end.
void BrowserGameFrameDone(std::chrono::steady_clock::time_point frameStart);

// Puts a frame of 8-bit R, G, B, A bytes (rows of exactly `width` pixels) on the page's canvas,
// straight from the game's memory.
void BrowserShowFrame(const void* pixels, int width, int height);

// The page keeps the settings file in the browser's own storage (IndexedDB): the folder is
// mounted from it and read in before the game reads the file, and written back after SAVE has
// saved the file (the page's fsync of a file there writes the folder back already; this sync
// does not rely on it). Each waits (handing the thread over) for the browser, at most two
// seconds; false when the browser refused. On a desktop they do nothing and return true.
bool BrowserMountSettings(const std::string& folder);
bool BrowserSyncSettings();

// Pages of the game open at once in one browser share its storage but each works on its own copy
// of the stored files. To update them in turn, a page takes the browser's lock of the name (other
// pages wait for it) and reads the stored files afresh; letting go stores what it changed first.
// Each waits, handing the thread over, at most ten seconds; false (with `why`) when the browser
// refused. On a desktop they do nothing and return true: there the files are the files.
bool BrowserLockStorage(const std::string& name, std::string& why);
bool BrowserUnlockStorage(const std::string& name, std::string& why);

// Tells the page whether a menu is up (the title menu, the credits it leads to, or a paused
// game's menu), so that a touch screen can offer the menu's keys; the page hears of changes only.
void BrowserNoteMenu(bool menu);

// A file the game wrote into the page's own file system (a screenshot) is out of the player's
// reach there: the browser offers it as a download.
void BrowserOfferDownload(const std::string& path);

// Replays and kept games on the page (web/replay.js).
//
// A line for the player under the picture (the score of a game, how a replay played back);
// true when the page took it, false on a desktop, where it goes to standard error.
bool BrowserSay(std::string_view line);
// A replay the page was handed (from ?play=URL, a dropped file, a #r= link or a link of the
// table): a replay file's text or link text, of at most maxBytes + 1 bytes (so that a larger
// one is seen to be larger); empty when there is none.
std::string BrowserTakeReplay(std::size_t maxBytes);
// Whether the player keeps games, as the page's own switch says; nothing on a desktop, where
// the settings file says.
std::optional<bool> BrowserKeepsGames();
// The pause menu turned keeping on or off: the page's switch follows (nothing on a desktop).
void BrowserSetKeepGames(bool keep);
// A game has been kept in the page's file system: the page stores it and lists the table again.
void BrowserGamesKept();
// The replay of the game just ended, for the page to offer: as a file and, when small enough,
// as a link (empty when not).
void BrowserOfferReplay(std::string_view replay, std::string_view link);

}  // namespace orbelune
