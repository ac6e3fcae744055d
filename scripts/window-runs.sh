#!/usr/bin/env bash
# The window on a laptop's small screen, as a new player meets it, on Xvfb under openbox (and
# without a window manager where the game's own path differs):
#  - 1366 x 768: a scale too large (--scale 3, or scale = 3 in the settings file) opens at the
#    largest that fits, with its title bar on the screen, and one line says so; a window resized
#    and moved, or maximised, comes back so from full screen (Alt+Enter twice);
#  - 1300 x 975: x2 fits but for the title bar: x1 under openbox, also after starting full
#    screen, and x2 without a manager;
#  - 1280 x 800: full screen fills the height at a scale that is no whole number (1066 x 800),
#    and --integer-scale shows x1 in the middle (640 x 480); grabbed on both present paths and
#    held against the frame.
# Usage: scripts/window-runs.sh BUILD_DIR         (runs itself under Xvfb, once per screen)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${ORBELUNE_ON_XVFB:-}" ]; then
    for screen in 1366x768 1300x975 1280x800; do
        ORBELUNE_ON_XVFB=$screen xvfb-run -a -s "-screen 0 ${screen}x24" "$0" "$@"
    done
    exit 0
fi
build=$(cd "$1" && pwd)
screen=$ORBELUNE_ON_XVFB
screen_w=${screen%x*} screen_h=${screen#*x}
work=$(mktemp -d)
game_log=$work/game.txt
. scripts/sanitizer-env.sh
. scripts/x-window.sh
. scripts/pictures.sh
# The flip log is preloaded ahead of the sanitizer's own library.
export ASAN_OPTIONS=$ASAN_OPTIONS:verify_asan_link_order=0
export SDL_AUDIODRIVER=dummy
game="" manager=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$manager" ]; then kill "$manager" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

start_game() {  # ARGS...: the game in the background, playing the title menu until ended
    "$build/orbelune" --data "$build/data" "$@" >"$game_log" 2>&1 &
    game=$!
    find_window
}

end_game() {  # SDL takes SIGTERM as the window being closed: a normal end, status 0
    local status=0
    kill -TERM "$game"
    wait "$game" || status=$?
    game=""
    if [ "$status" -ne 0 ]; then
        cat "$game_log"
        echo "  the game ended with status $status"
        exit 1
    fi
}

title_bar() {  # the height of the frame's top edge, title bar and all, as the manager says
    local top=0 extents
    if extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ,) &&
        [ -n "$extents" ]; then
        read -r _ _ top _ <<<"$extents"
    fi
    echo "$top"
}

# The window and the title bar openbox put above it lie wholly on the screen (the frame's thin
# edges may run off, as those of a window as wide as the screen do).
expect_on_screen() {
    local top w h x y
    top=$(title_bar)
    IFS='x+ ' read -r w h x y _ <<<"$(geometry)"
    if ((x < 0 || y - top < 0 || x + w > screen_w || y + h > screen_h)); then
        echo "  ${w}x${h}+$x+$y below a $top-pixel title bar is not on the $screen screen"
        exit 1
    fi
    echo "  on the screen, title bar and all"
}

expect_said() {  # PATTERN: the game's whole output was one line matching it
    local said
    said=$(cat "$game_log")
    # shellcheck disable=SC2053 # the pattern is a glob
    [[ $said == $1 && $(wc -l <"$game_log") -eq 1 ]] ||
        { echo "  the game said \"$said\", not one line \"$1\""; exit 1; }
    echo "  said: $said"
}

expect_lowered() {  # SCALE: the game said that scale did not fit, and the window is at x1
    expect_said "orbelune: scale $1 (a * window*) does not fit the $screen_w × $screen_h screen: the window is at scale 1 (640 × 480)"
}

too_large() {  # SCALE ARGS...: the window opens at x1, on the screen, saying so
    local scale=$1
    shift
    start_game --windowed "$@"
    expect "640x480+* free" "opened"
    expect_on_screen
    end_game
    expect_lowered "$scale"
}

settled() {  # the window's geometry once two looks 0.1 s apart agree
    local last="" seen
    seen=$(geometry)
    while [ "$seen" != "$last" ]; do
        last=$seen
        sleep 0.1
        seen=$(geometry)
    done
    echo "$seen"
}

alt_return() {
    xdotool key --window "$window" alt+Return
}

back_from_full_screen() {  # FULL: resized and moved, to full screen and back; maximised too
    local full=$1 before
    start_game --windowed
    xdotool windowsize "$window" 960 720
    xdotool windowmove "$window" 100 20
    expect "960x720+* free" "resized and moved"
    before=$(settled)
    alt_return
    expect "$full" "Alt+Enter"
    alt_return
    expect "$before" "Alt+Enter again"
    if [ -n "$manager" ]; then
        # A double click on the title bar maximises the window, once openbox has framed it
        # again after full screen (the window's place comes back before its title bar does).
        local w h x y top=0 try
        for ((try = 0; try < 100 && top == 0; try++)); do
            top=$(title_bar)
            ((top > 0)) || sleep 0.05
        done
        ((top > 0)) || { echo "  no title bar after full screen"; exit 1; }
        before=$(settled)
        IFS='x+ ' read -r w h x y _ <<<"$before"
        xdotool mousemove $((x + w / 2)) $((y - top / 2)) click --repeat 2 --delay 100 1
        expect "${screen_w}x*+0+* free" "maximised"
        before=$(settled)
        alt_return
        expect "$full" "Alt+Enter"
        alt_return
        expect "$before" "Alt+Enter again"
        xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT ||
            { echo "  no longer maximised"; exit 1; }
        echo "  maximised again"
    fi
    end_game
}

# A game paused from pass 30 on (a paused pass waits up to 100 ms for a key): the picture stays
# the same while the window is grabbed.
printf '0 Return down\n1 Return up\n30 P down\n31 P up\n' >"$work/pause.txt"

# NAME [ARGS...]: full screen; the window grabbed once frame 35 is drawn (20 paused passes, up
# to 2 s, before the game ends), as NAME.png, beside the frame (NAME.shot.png) and the calls
# that flipped (NAME.calls).
grab() {
    local name=$1
    shift
    LD_PRELOAD="$build/liborbelune-presentlog.so" ORBELUNE_PRESENT_CALLS="$work/$name.calls" \
        "$build/orbelune" --data "$build/data" --input "$work/pause.txt" --frames 55 \
        --screenshot "35:$work/$name.shot.png" "$@" >"$game_log" 2>&1 &
    game=$!
    for ((try = 0; try < 400; try++)); do
        [ -s "$work/$name.shot.png" ] && break
        sleep 0.05
    done
    # Looked for only now: SDL makes the window anew for an OpenGL renderer.
    find_window
    expect "${screen}+0+0 held" "$name"
    # The frame after the screenshot has been flipped well within this.
    sleep 0.5
    import -window "$window" "$work/$name.png"
    local status=0
    wait "$game" || status=$?
    game=""
    if [ "$status" -ne 0 ]; then
        cat "$game_log"
        echo "  $name: the game ended with status $status"
        exit 1
    fi
}

# The box round what is not black: WIDTHxHEIGHT+X+Y.
picture_box() {
    convert "$1" -bordercolor black -border 1 -format '%@' info: |
        awk -F'[x+]' '{ printf "%dx%d+%d+%d", $1, $2, $3 - 1, $4 - 1 }'
}

# NAME BOX CALL [whole] [LEVELS]: the grabbed screen shows the frame at BOX (as the game
# places it, with "whole" at a whole scale), flipped by CALL. With LEVELS each channel may be
# that many levels (of 255) off; with "-" only the box is held (a GPU samples its own columns).
expect_picture() {
    local name=$1 box=$2 call=$3 whole=${4:-} levels=${5:-0} seen
    scripts/placed-frame.py "$work/$name.shot.png" "$screen_w" "$screen_h" \
        "$work/$name.placed.png" ${whole:+"$whole"}
    seen=$(picture_box "$work/$name.placed.png")
    [ "$seen" = "$box" ] || { echo "  $name: the frame placed is at $seen, not $box"; exit 1; }
    seen=$(picture_box "$work/$name.png")
    [ "$seen" = "$box" ] || { echo "  $name: the picture is at $seen, not $box"; exit 1; }
    if [ "$levels" = 0 ]; then
        seen=$(pixels_off "$work/$name.png" "$work/$name.placed.png")
        [ "$seen" = 0 ] || { echo "  $name: $seen pixels differ from the frame placed"; exit 1; }
    elif [ "$levels" != - ]; then
        seen=$(levels_off "$work/$name.png" "$work/$name.placed.png")
        [ "$seen" -le "$levels" ] ||
            { echo "  $name: a channel $seen levels off the frame placed"; exit 1; }
    fi
    expect_call "$name" "$call"
    echo "  $name: the picture at $box, flipped by $call"
}

start=$(date +%s)
case $screen in
1366x768)
    echo "a 1366 x 768 screen, no window manager"
    back_from_full_screen "1366x768+0+0 free"
    start_openbox
    echo "a 1366 x 768 screen, openbox"
    too_large 3 --scale 3
    printf '[window]\nscale = 3\n' >"$work/scale3.ini"
    too_large 3 --config "$work/scale3.ini"
    back_from_full_screen "1366x768+0+0 held"
    ;;
1300x975)
    echo "a 1300 x 975 screen, no window manager"
    start_game --windowed --scale 2
    expect "1280x960+* free" "opened"
    end_game
    [ ! -s "$game_log" ] || { cat "$game_log"; echo "  said something"; exit 1; }
    start_openbox
    echo "a 1300 x 975 screen, openbox: x2 with its title bar is 980 high"
    too_large 2 --scale 2
    # Started full screen, the window's frame is known only once Alt+Enter makes it a window.
    start_game --scale 2
    expect "${screen}+0+0 held" "full screen"
    alt_return
    expect "640x480+* free" "Alt+Enter"
    expect_on_screen
    end_game
    expect_lowered 2
    ;;
1280x800)
    start_openbox
    echo "a 1280 x 800 screen, openbox, full screen"
    grab filled
    expect_picture filled 1066x800+107+0 SDL_UpdateWindowSurfaceRects
    grab whole --integer-scale
    expect_picture whole 640x480+320+160 SDL_UpdateWindowSurfaceRects whole
    # Mesa's GL leaves blocks behind at exit in a plain SDL program too: no leak check here.
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ORBELUNE_PRESENT=gpu grab filled.gpu
    expect_picture filled.gpu 1066x800+107+0 SDL_RenderPresent "" -
    ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 ORBELUNE_PRESENT=gpu grab whole.gpu --integer-scale
    expect_picture whole.gpu 640x480+320+160 SDL_RenderPresent whole 1
    ;;
esac
echo "  $screen: $(($(date +%s) - start)) s"
