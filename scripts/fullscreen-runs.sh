#!/usr/bin/env bash
# Full screen as a person meets it, on a bare X server (Xvfb, no window manager) and under a
# window manager (openbox): the window covers the whole display, a manager holds it full screen,
# and Alt+Enter goes to the window and back.
# Usage: scripts/fullscreen-runs.sh BUILD_DIR         (runs itself under Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORBELUNE_ON_XVFB:-}" ]; then
    exec env ORBELUNE_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$1
log=$(mktemp -d)
game_log=$log/game.txt
. scripts/sanitizer-env.sh
. scripts/x-window.sh
export SDL_AUDIODRIVER=dummy
game="" manager=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
    rm -rf "$log"
}
trap cleanup EXIT

run() {  # NAME COVERED: full screen, windowed (Alt+Enter), full screen again, then its own end
    local name=$1 covered=$2
    echo "full screen, $name"
    # 400 menu frames: about 7 s at 60 presents a second, then a normal end.
    "$build/orbelune" --data "$build/data" --frames 400 >"$log/game.txt" 2>&1 &
    game=$!
    find_window
    expect "$covered" "at start"
    xdotool key --window "$window" alt+Return
    # The windowed scale is the largest whole one that fits the display: x2.
    expect "1280x960+* free" "Alt+Enter"
    xdotool key --window "$window" alt+Return
    expect "$covered" "Alt+Enter again"
    local status=0
    wait "$game" || status=$?
    game=""
    if [ "$status" -ne 0 ]; then
        cat "$log/game.txt"
        echo "  the game ended with status $status"
        exit 1
    fi
}

run "no window manager" "1280x1024+0+0 free"
start_openbox
run "under openbox" "1280x1024+0+0 held"
