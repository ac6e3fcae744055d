#!/usr/bin/env bash
# The figures only the running program shows, measured from outside it: gaps between flips
# (timestamped by the preloaded build/liborbelune-presentlog.so), start-up to the first flip,
# and peak resident memory over a whole game. Run it on a display (under Xvfb:
#   xvfb-run -a -s "-screen 0 1280x1024x24" bench/outside.sh)
# after building build/. Prints one line per figure.
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${BIN:-build/orbelune}  # BIN=other/orbelune measures another build the same way
shim=$PWD/build/liborbelune-presentlog.so
data=build/data
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

bench/weave.sh > "$work/weave.txt"

flips() {  # FILE: gaps between game flips in ms (the first three gaps are the title menu's)
    awk 'NR > 1 { printf "%.4f\n", ($1 - p) / 1e6 } { p = $1 }' "$1" | tail -n +4
}

# Gaps between game flips over the first FRAMES frames of a paced, windowed game.
frames=${FRAMES:-2600}
rm -f "$work/flips.txt"
LD_PRELOAD=$shim ORBELUNE_PRESENT_LOG=$work/flips.txt SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    "$bin" --data "$data" --windowed --seed 7 --invincible --input "$work/weave.txt" \
    --frames $((frames + 4)) > /dev/null 2>&1
flips "$work/flips.txt" | sort -n > "$work/gaps.txt"
awk '{ g[NR] = $1; if ($1 < 18) short++ } END {
    printf "flip gaps: %d, below 18.000 ms: %d, shortest %.3f ms, median %.3f ms, p99 %.3f ms, longest %.3f ms\n",
        NR, short, g[1], g[int(NR / 2) + 1], g[int(NR * 0.99) + 1], g[NR] }' "$work/gaps.txt"

# Launch to the first flip, five runs each (the first flip is the first title menu frame).
first_flip() {
    local out=""
    for i in 1 2 3 4 5; do
        rm -f "$work/first.txt"
        local start
        start=$(date +%s%N)
        LD_PRELOAD=$shim ORBELUNE_PRESENT_LOG=$work/first.txt SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
            "$bin" --data "$data" --frames 1 "$@" > /dev/null 2>&1
        out+=" $(awk -v s="$start" 'NR == 1 { printf "%.1f", ($2 - s) / 1e6 }' "$work/first.txt")"
    done
    echo "$out"
}
echo "start-up to the first flip, windowed, ms:$(first_flip --windowed)"
echo "start-up to the first flip, full screen, ms:$(first_flip)"
# The same under a window manager, where one is installed (openbox): the full-screen request
# is then answered, and SDL waits for the answer.
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    for ((try = 0; try < 100; try++)); do  # up to 5 s for it to take the display
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    echo "start-up to the first flip, full screen under openbox, ms:$(first_flip)"
    kill "$wm"
    wait "$wm" 2> /dev/null || true
fi
headless=""
for i in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$bin" --data "$data" --headless --frames 1 > /dev/null 2>&1
    headless+=" $((($(date +%s%N) - start) / 100000))"
done
echo "start-up headless, whole process to its exit after one frame, tenths of ms:$headless"

# A paced headless game: nothing is shown, so its processor time is the game's and the wait's.
/usr/bin/time -f "%e %U %S" "$bin" --data "$data" --headless --seed 7 --invincible \
    --input "$work/weave.txt" --frames 600 2> "$work/cpu.txt" > /dev/null
awk 'END { printf "paced headless game, 600 frames: %.2f s, processor %.2f s: %.1f %% of a core\n",
    $1, $2 + $3, 100 * ($2 + $3) / $1 }' "$work/cpu.txt"

# Peak resident memory over a whole game (both stages, all bosses, back to the title menu).
peak() {
    /usr/bin/time -f "%M" "$bin" --data "$data" --fast --seed 7 --invincible \
        --input "$work/weave.txt" --frames 32000 "$@" 2>&1 > /dev/null | tail -1
}
echo "peak resident memory, whole game, headless: $(peak --headless) KiB"
echo "peak resident memory, whole game, windowed: $(SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} peak --windowed) KiB"
