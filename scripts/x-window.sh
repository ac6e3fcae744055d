# shellcheck shell=bash
# shellcheck disable=SC2154,SC2034 # game_log is the caller's; manager is set for it
# What the window runs see of the game's window on an X server; sourced by them (run from the
# repository's root). `game_log` names the file the game's output goes to; `window` is the
# game's window once find_window has found it.
window=""

# Waits (up to 10 s) for the game's window.
find_window() {
    window=""
    for ((try = 0; try < 200; try++)); do
        window=$(xdotool search --name '^Orbelune$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && return 0
        sleep 0.05
    done
    cat "$game_log"
    echo "  no window"
    exit 1
}

# WIDTHxHEIGHT+X+Y of the window's inside, and "held" when a manager marked the window full
# screen ("free" if not).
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
    cat "$game_log"
    exit 1
}

# Starts openbox and waits (up to 5 s) until it has named its check window on the root window.
start_openbox() {
    openbox >/dev/null 2>&1 &
    manager=$!
    for ((try = 0; try < 100; try++)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.05
    done
    echo "  openbox did not start"
    exit 1
}
