#!/usr/bin/env bash
# The figures only the running program shows, measured from outside it: the gaps between game
# pictures and the start-up to the first picture (every picture stamped where it is written to
# the X socket by the preloaded flipshim.so, as bench/floor.sh does), a paced headless game's
# processor time, and the peak resident memory over a whole game (both stages, all three bosses,
# back to the title menu), headless and windowed. Prints one line per figure.
#
#   bench/outside.sh                     # on $DISPLAY, or under its own Xvfb when none is set
#   BUILD=/work/build-x FRAMES=1000 bench/outside.sh
#
# BIN measures another build's binary the same way; TOOLS is the folder of flipshim.c and
# stamp_exec.c.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(realpath "${BUILD:-build}")
tools=${TOOLS:-/work/shared/tools}
bin=${BIN:-$build/orbelune}
data=$build/data
[ -x "$bin" ] || { echo "outside.sh: no $bin; build it first (cmake --build $build)" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recorder and the launch stamp.
. bench/recorder.sh
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

bench/weave.sh > "$work/weave.txt"

# LOG ARGS...: one stamped run of the game, its recorder's log in LOG.
stamped() {
    local log=$1
    shift
    rm -f "$log"
    env LD_PRELOAD="$shim" FLIP_OUT="$log" "$stamp" "$bin" --data "$data" "$@" > /dev/null 2>&1
}

# Gaps between game pictures over FRAMES frames of a paced, windowed game. The first three
# pictures are title menu frames and the fourth the stage's loading picture, held a second.
frames=${FRAMES:-2600}
stamped "$work/flips.log" --windowed --seed 7 --invincible --input "$work/weave.txt" \
    --frames $((frames + 3))
awk '$1 ~ /^[CSPG]$/ { if (++n > 4) print $2 }' "$work/flips.log" |
    awk 'NR > 1 { printf "%.6f\n", ($1 - p) / 1e6 } { p = $1 }' | sort -n > "$work/gaps.txt"
awk 'function rank(p,  r) { r = int(p * NR); return r < p * NR ? r + 1 : r }
    { g[NR] = $1; s += $1; if ($1 < 18) short++ }
    END {
        printf "game picture gaps: %d, under 18.000 ms: %d, shortest %.3f, p50 %.3f, ", NR, short, g[1],
            g[rank(0.5)]
        printf "p99 %.3f, longest %.3f, mean %.3f ms\n", g[rank(0.99)], g[NR], s / NR
    }' "$work/gaps.txt"

# Launch to the first picture (the first title menu frame), five runs.
first_picture() {
    local out=""
    for _ in 1 2 3 4 5; do
        stamped "$work/first.log" --frames 1 "$@"
        out+=" $(awk '$1 == "T0" { t0 = $2 } $1 ~ /^[CSPG]$/ { printf "%.1f", ($2 - t0) / 1e6; exit }' \
            "$work/first.log")"
    done
    echo "$out"
}
echo "start-up to the first picture, windowed, ms:$(first_picture --windowed)"
echo "start-up to the first picture, full screen, ms:$(first_picture)"
# The same under a window manager, where one is installed (openbox): the full-screen request
# is then answered, and SDL waits for the answer.
if command -v openbox > /dev/null; then
    openbox > /dev/null 2>&1 &
    wm=$!
    for ((try = 0; try < 100; try++)); do  # up to 5 s for it to take the display
        xprop -root _NET_SUPPORTING_WM_CHECK 2> /dev/null | grep -q 'window id' && break
        sleep 0.05
    done
    echo "start-up to the first picture, full screen under openbox, ms:$(first_picture)"
    kill "$wm"
    wait "$wm" 2> /dev/null || true
fi
headless=""
for _ in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$bin" --data "$data" --headless --frames 1 > /dev/null 2>&1
    headless+=" $(awk -v n=$(($(date +%s%N) - start)) 'BEGIN { printf "%.1f", n / 1e6 }')"
done
echo "start-up headless, whole process to its exit after one frame, ms:$headless"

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
echo "peak resident memory, whole game, windowed: $(peak --windowed) KiB"
