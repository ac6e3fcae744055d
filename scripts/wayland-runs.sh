#!/usr/bin/env bash
# The game on Wayland without a GPU, through SDL's own Wayland driver: a headless sway (software
# rendering, no input devices) and the game on it, windowed and full screen, paced, playing an
# input script. Each run must end with status 0, write the trace of a headless run of the same
# script (the sounds playing aside: SDL's sound device plays them out in real time), be the
# window it was asked for, and show the frame: the compositor's output, grabbed once the game has
# paused, must hold the screenshot placed as the game places it.
# sway and the game run as an ordinary user: the one running this, or under root the user
# orbelune-wayland, made if missing. Skips (status 0) only when sway is not installed.
# Usage: scripts/wayland-runs.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v sway >/dev/null; then
    echo "wayland runs: skipped, sway is not installed (scripts/deps.sh installs it)"
    exit 0
fi
build=$(cd "$1" && pwd)
work=$(mktemp -d)
sway="" game=""
cleanup() {
    if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
    if [ -n "$sway" ]; then kill "$sway" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
. scripts/sanitizer-env.sh
. scripts/pictures.sh

# A command line in front of which runs it as that user (each program execs the next, so the
# process started in the background is the one to end).
as_user=()
if [ "$(id -u)" -eq 0 ]; then
    user=orbelune-wayland
    id -u "$user" >/dev/null 2>&1 ||
        useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user"
    as_user=(setpriv --reuid="$user" --regid="$(id -g "$user")" --init-groups --)
else
    user=$(id -un)
fi
# Everything the user reads goes into the work folder, which the build folder may not be
# reachable from (a root's home): the game, its data and the flip log.
chmod 755 "$work"
mkdir -p "$work/game" "$work/out" "$work/runtime" "$work/home"
cp "$build/orbelune" "$build/liborbelune-presentlog.so" "$work/game/"
cp -r "$build/data" "$work/game/data"
chmod -R a+rX "$work/game"
chown "$user" "$work/out" "$work/runtime" "$work/home"
chmod 700 "$work/runtime"
# No leak check here: SDL 2.26's Wayland driver and Mesa leave the same 263 blocks (8 KB)
# behind in a plain SDL program that opens a window surface and quits. The X11 runs check the
# game's own memory; the sanitizers' other checks stay on.
export ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0

cat >"$work/game/sway.config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1920x1080
# A window of its own size, as on a desktop; full screen still covers the output.
for_window [app_id="orbelune"] floating enable, border none
EOF

# The user's environment, nothing of ours beyond it.
user_env=(env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime")
"${as_user[@]}" "${user_env[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/game/sway.config" >"$work/sway.txt" 2>&1 &
sway=$!
display="" ipc=""
for ((try = 0; try < 200; try++)); do
    display=$(cd "$work/runtime" && ls wayland-? 2>/dev/null | head -1) || true
    ipc=$(ls "$work/runtime"/sway-ipc.*.sock 2>/dev/null | head -1) || true
    [ -n "$display" ] && [ -n "$ipc" ] && break
    kill -0 "$sway" 2>/dev/null || break
    sleep 0.05
done
[ -n "$display" ] && [ -n "$ipc" ] || { cat "$work/sway.txt"; echo "sway did not start"; exit 1; }
wayland=("${user_env[@]}" WAYLAND_DISPLAY="$display" SWAYSOCK="$ipc")

# The game's window in sway's tree: "FULLSCREEN_MODE X,Y WxH", or nothing.
window() {
    "${as_user[@]}" "${wayland[@]}" swaymsg -t get_tree -r | python3 -c '
import json, sys
def walk(node):
    if node.get("app_id") == "orbelune":
        r = node["rect"]
        print("%d %d,%d %dx%d" % (node["fullscreen_mode"], r["x"], r["y"], r["width"], r["height"]))
        sys.exit()
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# A stage-1 game from the first pass, fire held and the ship weaving, paused at pass 330 so the
# picture stands still while the output is grabbed (a paused pass waits up to 100 ms for a key).
frames=400
seed=5
cat >"$work/game/play.txt" <<'EOF'
0 Return down
1 Return up
3 Space down
40 Up down
90 Up up
90 Right down
160 Right up
160 Down down
230 Down up
230 Left down
300 Left up
330 P down
331 P up
EOF
shot_pass=340
play=(--data "$work/game/data" --seed $seed --input "$work/game/play.txt" --frames $frames)
"$build/orbelune" --headless --fast "${play[@]}" --trace "$work/headless.jsonl" \
    >"$work/headless.txt" 2>&1 || { cat "$work/headless.txt"; echo "headless run failed"; exit 1; }

# The same trace without the sounds playing.
unsounded() { sed -E 's/"snd":\[[0-9,]*\],//' "$1"; }

# NAME MODE EXPECTED LEVELS [VAR=value...]: runs the game with MODE (--windowed or
# --fullscreen), waits for the screenshot, checks its window against EXPECTED and grabs it, then
# checks its end, its trace and the grab (each channel at most LEVELS of 255 off).
run() {
    local name=$1 mode=$2 expected=$3 levels=$4 seen="" status=0
    shift 4
    echo "wayland, $name"
    "${as_user[@]}" "${wayland[@]}" SDL_VIDEODRIVER=wayland SDL_AUDIODRIVER=dummy "$@" \
        ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0" UBSAN_OPTIONS="$UBSAN_OPTIONS" \
        LD_PRELOAD="$work/game/liborbelune-presentlog.so" \
        ORBELUNE_PRESENT_CALLS="$work/out/$name.calls" \
        "$work/game/orbelune" "$mode" "${play[@]}" --trace "$work/out/$name.jsonl" \
        --screenshot "$shot_pass:$work/out/$name.shot.png" >"$work/$name.txt" 2>&1 &
    game=$!
    for ((try = 0; try < 1200; try++)); do
        [ -s "$work/out/$name.shot.png" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.05
    done
    # The frame after the screenshot has been flipped well within this.
    sleep 0.5
    seen=$(window)
    if [ "$seen" != "$expected" ]; then
        cat "$work/$name.txt"
        echo "  the window is '${seen}', not '$expected'"
        exit 1
    fi
    echo "  window: $seen"
    "${as_user[@]}" "${wayland[@]}" grim -g "${expected#* }" "$work/out/$name.png"
    wait "$game" || status=$?
    game=""
    if [ "$status" -ne 0 ]; then
        cat "$work/$name.txt"
        echo "  the game ended with status $status"
        exit 1
    fi
    if ! cmp -s <(unsounded "$work/headless.jsonl") <(unsounded "$work/out/$name.jsonl"); then
        diff <(unsounded "$work/headless.jsonl") <(unsounded "$work/out/$name.jsonl") | head -5
        echo "  the trace differs from the headless run's"
        exit 1
    fi
    echo "  status 0, the trace of the headless run ($frames passes)"
    local calls
    calls=$(sort "$work/out/$name.calls" | uniq -c | awk '{printf "%s%s x %s", sep, $2, $1; sep = ", "}')
    echo "  flips: $calls"
    local size=${expected##* }
    placed "$name" "${size%x*}" "${size#*x}" "$levels"
}

# NAME WIDTH HEIGHT LEVELS: the grab holds the screenshot placed as the game places it, each
# channel at most LEVELS of 255 off.
placed() {
    local name=$1 width=$2 height=$3 levels=$4 seen
    scripts/placed-frame.py "$work/out/$name.shot.png" "$width" "$height" "$work/$name.placed.png"
    seen=$(levels_off "$work/out/$name.png" "$work/$name.placed.png")
    [ "$seen" -le "$levels" ] ||
        { echo "  a channel $seen levels off the frame placed in ${width}x${height}"; exit 1; }
    echo "  the output shows the frame placed in ${width}x${height}"
}

# Windowed: the largest whole scale that fits 1920 x 1080 is x2, centred by sway.
run windowed --windowed "0 320,60 1280x960" 0
# Full screen: the whole output, the picture 1440 x 1080 between borders.
run fullscreen --fullscreen "1 0,0 1920x1080" 0
# The GPU's path, SDL's renderer, with Mesa's processor rasteriser standing in for a GPU: it
# widens 5 and 6 bits to 8 by its own rounding, a level off here and there.
run renderer --windowed "0 320,60 1280x960" 1 ORBELUNE_PRESENT=gpu
