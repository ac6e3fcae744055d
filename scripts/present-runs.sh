#!/usr/bin/env bash
# What the window shows, grabbed from the X server, against the frame the game drew: at x2 the
# window must hold the frame's screenshot scaled x2 nearest, pixel for pixel, whether the X server
# scales it (the present without a GPU renderer on X) or the game does into SDL's window surface
# (asked for with ORBELUNE_PRESENT=surface; taken by itself on a remote display, where memory
# cannot be shared, and at window sizes the server cannot sample exactly). At other sizes both
# paths must show the same picture, borders included. A preloaded log names the call that flips.
# Usage: scripts/present-runs.sh BUILD_DIR         (runs itself under Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORBELUNE_ON_XVFB:-}" ]; then
    exec env ORBELUNE_ON_XVFB=1 xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d)
. scripts/sanitizer-env.sh
# The flip log is preloaded ahead of the sanitizer's own library.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
export SDL_AUDIODRIVER=dummy
game="" remote=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$remote" ]; then kill "$remote" 2>/dev/null || true; fi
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
    local name=$1 size=$2 window=""
    shift 2
    env "$@" LD_PRELOAD="$build/liborbelune-presentlog.so" ORBELUNE_PRESENT_CALLS="$work/$name.calls" \
        "$build/orbelune" --data "$build/data" --windowed --scale 2 --input "$work/pause.txt" \
        --frames 85 --screenshot "70:$work/$name.shot.png" >"$work/$name.txt" 2>&1 &
    game=$!
    for ((try = 0; try < 200; try++)); do
        window=$(xdotool search --name '^Orbelune$' 2>/dev/null | head -1) || true
        [ -n "$window" ] && break
        sleep 0.05
    done
    [ -n "$window" ] || { cat "$work/$name.txt"; echo "  $name: no window"; exit 1; }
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

differing() {  # A B: how many pixels differ
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

# NAME CALL: the window holds the screenshot scaled x2 nearest, its last flip made by CALL.
expect_x2() {
    local name=$1 call=$2 seen
    convert "$work/$name.shot.png" -filter point -resize 200% "$work/$name.x2.png"
    seen=$(differing "$work/$name.png" "$work/$name.x2.png")
    [ "$seen" = 0 ] || { echo "  $name: $seen pixels differ from the frame scaled x2"; exit 1; }
    expect_call "$name" "$call"
    echo "  $name: the frame scaled x2, flipped by $call"
}

expect_call() {  # NAME CALL: the last flip was made by CALL
    local seen
    seen=$(tail -n 1 "$work/$1.calls")
    [ "$seen" = "$2" ] || { echo "  $1: flipped by ${seen:-nothing}, not $2"; exit 1; }
}

# NAME SIZE: both paths show the same picture in a window of SIZE.
expect_same() {
    local name=$1 seen
    seen=$(differing "$work/$name.png" "$work/$name-surface.png")
    [ "$seen" = 0 ] || { echo "  $name: $seen pixels differ from the window surface's"; exit 1; }
    echo "  $name: the same picture on both paths"
}

echo "the picture in the window"
grab server -
expect_x2 server XRenderComposite
grab surface - ORBELUNE_PRESENT=surface
expect_x2 surface SDL_UpdateWindowSurfaceRects

# Not a whole scale: 1000 x 750 with black borders above and below.
grab resized 1000x900
expect_call resized XRenderComposite
grab resized-surface 1000x900 ORBELUNE_PRESENT=surface
expect_same resized
# 747 pixels across cannot be sampled exactly in 16.16 fixed point: the window surface draws.
grab odd 747x600
expect_call odd SDL_UpdateWindowSurfaceRects
grab odd-surface 747x600 ORBELUNE_PRESENT=surface
expect_same odd

# A display reached over TCP shares no memory with the game.
Xvfb -displayfd 3 -listen tcp -ac -screen 0 1280x1024x24 3>"$work/display" >/dev/null 2>&1 &
remote=$!
for ((try = 0; try < 100; try++)); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
DISPLAY=127.0.0.1:$(cat "$work/display") grab remote -
expect_x2 remote SDL_UpdateWindowSurfaceRects
