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
. scripts/sanitizer-env.sh
export SDL_AUDIODRIVER=dummy
game="" manager=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
    rm -rf "$log"
}
trap cleanup EXIT

# WIDTHxHEIGHT+X+Y, and "held" when a manager marked the window full screen ("free" if not).
window=""
geometry() {
    xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { printf "%sx%s+%s+%s", w, h, x, y }'
    if xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; then
        echo " held"
    else
        echo " free"
    fi
}
# Waits (up to 5 s) until the window's geometry matches the pattern; fails with what it was.
expect() {
    local pattern=$1 what=$2 seen=""
    for ((try = 0; try < 100; try++)); do
        seen=$(geometry)
        # shellcheck disable=SC2053 # the pattern is a glob
        [[ $seen == $pattern ]] && echo "  $what: $seen" && return 0
        sleep 0.05
    done
    echo "  $what: the window is $seen, not $pattern"
    cat "$log/game.txt"
    exit 1
}

run() {  # NAME COVERED: full screen, windowed (Alt+Enter), full screen again, then its own end
    local name=$1 covered=$2
    echo "full screen, $name"
    # 400 menu frames: about 7 s at 60 presents a second, then a normal end.
    "$build/orbelune" --data "$build/data" --frames 400 >"$log/game.txt" 2>&1 &
    game=$!
    window=""
    for ((try = 0; try < 200; try++)); do
        window=$(xdotool search --name '^Orbelune$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { cat "$log/game.txt"; echo "  no window"; exit 1; }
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
openbox >/dev/null 2>&1 &
manager=$!
for ((try = 0; try < 100; try++)); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
run "under openbox" "1280x1024+0+0 held"
