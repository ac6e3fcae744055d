#!/usr/bin/env bash
# What the window shows, grabbed from the X server, against the frame the game drew: at x2 the
# window must hold the frame's screenshot scaled x2 nearest, pixel for pixel, on both present
# paths: SDL's window surface (no GPU: the game scales) and SDL's renderer (a GPU; here Mesa's
# processor rasteriser stands in for one, asked for with ORBELUNE_PRESENT=gpu). At other window
# sizes the surface must hold the frame placed as the game places it: the largest picture of its
# aspect, centred on black, window pixel i taking frame pixel i * 640 / width. A preloaded log
# names the call that flips.
# Usage: scripts/present-runs.sh BUILD_DIR         (runs itself under Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORBELUNE_ON_XVFB:-}" ]; then
    exec env ORBELUNE_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d)
. scripts/sanitizer-env.sh
. scripts/x-window.sh
. scripts/pictures.sh
# The flip log is preloaded ahead of the sanitizer's own library.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
export SDL_AUDIODRIVER=dummy
game=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A game paused from pass 60 on (a paused pass waits up to 100 ms for a key): the picture stays
# the same while the window is grabbed.
printf '0 Return down\n1 Return up\n60 P down\n61 P up\n' >"$work/pause.txt"

# NAME SIZE|- [VAR=value...]: runs the game in a x2 window (resized to SIZE unless -), grabs the
# window once frame 70 is drawn, and leaves NAME.png (the window), NAME.shot.png (the frame)
# and NAME.calls (the calls that flipped).
grab() {
    local name=$1 size=$2
    shift 2
    game_log=$work/$name.txt
    env "$@" LD_PRELOAD="$build/liborbelune-presentlog.so" ORBELUNE_PRESENT_CALLS="$work/$name.calls" \
        "$build/orbelune" --data "$build/data" --windowed --scale 2 --input "$work/pause.txt" \
        --frames 85 --screenshot "70:$work/$name.shot.png" >"$game_log" 2>&1 &
    game=$!
    find_window
    if [ "$size" != - ]; then
        xdotool windowsize "$window" "${size%x*}" "${size#*x}"
    fi
    for ((try = 0; try < 400; try++)); do
        [ -s "$work/$name.shot.png" ] && break
        sleep 0.05
    done
    # The frame after the screenshot has been flipped, and the resize answered, well within this.
    sleep 0.5
    import -window "$window" "$work/$name.png"
    local status=0
    wait "$game" || status=$?
    game=""
    if [ "$status" -ne 0 ]; then
        cat "$work/$name.txt"
        echo "  $name: the game ended with status $status"
        exit 1
    fi
}

# NAME CALL [LEVELS]: the window holds the screenshot scaled x2 nearest, its last flip made by
# CALL; with LEVELS, each channel of each pixel may be that many levels (of 255) off.
expect_x2() {
    local name=$1 call=$2 levels=${3:-0} seen
    convert "$work/$name.shot.png" -filter point -resize 200% "$work/$name.x2.png"
    if [ "$levels" = 0 ]; then
        seen=$(pixels_off "$work/$name.png" "$work/$name.x2.png")
        [ "$seen" = 0 ] || { echo "  $name: $seen pixels differ from the frame scaled x2"; exit 1; }
    else
        seen=$(levels_off "$work/$name.png" "$work/$name.x2.png")
        [ "$seen" -le "$levels" ] ||
            { echo "  $name: a channel $seen levels off the frame scaled x2"; exit 1; }
    fi
    expect_call "$name" "$call"
    echo "  $name: the frame scaled x2, flipped by $call"
}

# NAME WIDTH HEIGHT: the window of that size holds the screenshot placed as the game places it.
expect_placed() {
    local name=$1 width=$2 height=$3 seen
    scripts/placed-frame.py "$work/$name.shot.png" "$width" "$height" "$work/$name.placed.png"
    seen=$(pixels_off "$work/$name.png" "$work/$name.placed.png")
    [ "$seen" = 0 ] || { echo "  $name: $seen pixels differ from the frame placed in ${width}x${height}"; exit 1; }
    expect_call "$name" SDL_UpdateWindowSurfaceRects
    echo "  $name: the frame placed in ${width}x${height}, borders black"
}

echo "the picture in the window"
grab surface -
expect_x2 surface SDL_UpdateWindowSurfaceRects
# Mesa widens 5 and 6 bits to 8 by its own rounding: a level off here and there. Its GL leaves
# blocks behind at exit in a plain SDL program with a renderer too: no leak check on this one
# (the window surface's runs check the game's own memory).
grab renderer - ORBELUNE_PRESENT=gpu ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
expect_x2 renderer SDL_RenderPresent 1

# Not a whole scale: 1000 x 750 with black borders above and below.
grab resized 1000x900
expect_placed resized 1000 900
# Nor an even one: 747 x 560, 20 rows of border above and below.
grab odd 747x600
expect_placed odd 747 600
