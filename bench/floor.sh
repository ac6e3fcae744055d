#!/usr/bin/env bash
# The game beside its floor: build/orbelune-floor (a plain SDL program that opens the game's
# window and presents a 640 x 480 RGB565 frame scaled into it, paced to 18 ms) and the game as a
# paced windowed game (fire held, the ship weaving, --invincible), run one after the other RUNS
# times each. Every picture either sends to the X server is stamped at the socket by the
# preloaded flipshim.so, and every figure printed comes from those logs and /usr/bin/time's:
# the gaps between pictures, the start-up to the first picture, the peak resident memory, and
# the processor time.
#
#   bench/floor.sh                       # on $DISPLAY, or under its own Xvfb when none is set
#   BUILD=/work/build-x RUNS=3 FRAMES=300 bench/floor.sh
#
# FLOOR_ARGS gives the floor program more options (--renderer: an SDL renderer in place of the
# window surface); GAME_ENV more of the game's environment (ORBELUNE_PRESENT=gpu, say: the
# renderer even on Mesa's llvmpipe); OTHER another build of the game (the previous one, say), run
# the same way in the same rounds and shown in a third column. TOOLS is the folder of flipshim.c
# and stamp_exec.c.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
build=$(realpath "${BUILD:-build}")
tools=${TOOLS:-/work/shared/tools}
runs=${RUNS:-5}
frames=${FRAMES:-700}
bin=$build/orbelune
floor=$build/orbelune-floor
other=${OTHER:-}
columns=(floor game)
[ -z "$other" ] || columns+=(other)
for f in "$bin" "$floor" ${other:+"$other"}; do
    [ -x "$f" ] || { echo "floor.sh: no $f; build it first (cmake --build $build)" >&2; exit 2; }
done

# The recorder and the launch stamp.
. bench/recorder.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench/weave.sh > "$work/weave.txt"

# RUN NAME [VAR=VALUE...] PROGRAM ARGS...: one stamped run, its flips in NAME.flips and its
# times in NAME.time. Only the program is recorded (time's own exit would overwrite the log),
# and the launch stamp is taken by the exec of the program itself.
run() {
    local name=$1
    shift
    /usr/bin/time -f "%e %U %S" -o "$work/$name.time" \
        env LD_PRELOAD="$shim" FLIP_OUT="$work/$name.flips" "$@" > /dev/null 2>&1 || {
        echo "floor.sh: $name failed: $*" >&2
        exit 1
    }
}

# The game's first three pictures are title menu frames and the fourth the stage's loading
# picture, held a second; the game frames follow. The floor's first picture is the window's
# first present and is left out like them.
for ((i = 1; i <= runs; ++i)); do
    # shellcheck disable=SC2086  # the options and assignments are lists
    run "floor.$i" "$stamp" "$floor" --frames $((frames + 1)) ${FLOOR_ARGS:-}
    for who in game ${other:+other}; do
        game=$bin
        [ "$who" = other ] && game=$other
        # shellcheck disable=SC2086
        run "$who.$i" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" ${GAME_ENV:-} "$stamp" "$game" \
            --data "$build/data" --windowed --seed 7 --invincible --input "$work/weave.txt" \
            --frames $((frames + 3))
    done
done

# FILE SKIP: one run's figures from its log, as "key value" lines; the gaps between its measured
# pictures (those after the first SKIP) go to FILE.gaps.
figures() {
    awk -v skip="$2" -v gaps="$1.gaps" -v want="$frames" '
        $1 == "T0" { t0 = $2 }
        $1 ~ /^[CSPG]$/ { n++; at[n] = $2; cpu[n] = $4; kind[$1]++ }
        $1 == "VmHWM:" { hwm = $2 }
        END {
            if (n != want + skip) {
                printf "floor.sh: %s holds %d pictures, not %d\n", FILENAME, n, want + skip > "/dev/stderr"
                exit 1
            }
            for (i = skip + 2; i <= n; ++i) {
                printf "%.6f\n", (at[i] - at[i - 1]) / 1e6 > gaps
            }
            kinds = ""
            for (k in kind) { kinds = kinds k "=" kind[k] " " }
            hold = skip > 0 ? (at[skip + 1] - at[skip]) / 1e6 : 0
            printf "startup %.3f\nhold %.3f\nhwm %d\nkinds %s\n", (at[1] - t0) / 1e6, hold, hwm,
                kinds
            first = skip + 1
            printf "thread %.2f\n", 100 * (cpu[n] - cpu[first]) / (at[n] - at[first])
        }' "$1"
}

for who in "${columns[@]}"; do
    skip=4
    [ "$who" = floor ] && skip=1
    : > "$work/$who.gaps"
    for ((i = 1; i <= runs; ++i)); do
        figures "$work/$who.$i.flips" $skip > "$work/$who.$i.fig"
        cat "$work/$who.$i.flips.gaps" >> "$work/$who.gaps"
        if [ "$who" != floor ]; then
            hold=$(awk '$1 == "hold" { print $2 }' "$work/$who.$i.fig")
            awk -v h="$hold" 'BEGIN { exit !(h >= 1000) }' || {
                echo "floor.sh: the game's fourth picture was not the loading picture (held $hold ms)" >&2
                exit 1
            }
        fi
        read -r wall user sys < "$work/$who.$i.time"
        echo "process $(awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%.2f", 100 * (u + s) / w }')" \
            >> "$work/$who.$i.fig"
    done
done

# KEY WHO: the median of KEY over WHO's runs; KEY WHO all: every run's value.
median() {
    cat "$work/$2".*.fig | awk -v k="$1" '$1 == k { print $2 }' | sort -n |
        awk -v all="${3:-}" '{ v[NR] = $1; list = list (NR > 1 ? " " : "") $1 }
             END { print all == "" ? v[int((NR + 1) / 2)] : list }'
}
# WHO: the gaps between WHO's measured pictures, over all its runs.
gaps() {
    sort -n "$work/$1.gaps" | awk '{ g[NR] = $1; s += $1; if ($1 < 18) u++ }
        function rank(p,  r) { r = int(p * NR); return r < p * NR ? r + 1 : r }
        END { printf "n %d\nmin %.3f\nspread %.3f / %.3f / %.3f\nunder %d\nmean %.3f\n", NR, g[1],
              g[rank(0.5)], g[rank(0.99)], g[NR], u + 0, s / NR }' > "$work/$1.gapfig"
    awk -v k="$2" '$1 == k { $1 = ""; print substr($0, 2) }' "$work/$1.gapfig"
}
# LABEL COMMAND...: one row, COMMAND run with each column's name last.
row() {
    local label=$1
    shift
    printf '%-46s' "$label"
    for who in "${columns[@]}"; do
        printf ' %-36s' "$("$@" "$who")"
    done
    echo
}
kinds() { awk '$1 == "kinds" { $1 = ""; print substr($0, 2) }' "$work/$1.1.fig"; }
gap() { gaps "$2" "$1"; }
each() { median "$1" "$2" all; }
over() {  # the column's median start-up over the floor's
    awk -v f="$(median startup floor)" -v g="$(median startup "$1")" 'BEGIN { printf "%+.3f", g - f }'
}
echo "$runs rounds, each its programs in turn; $frames measured pictures a run; $(nproc) processors; load $(cut -d' ' -f1-3 /proc/loadavg)"
[ -z "$other" ] || echo "game: $bin; other: $other"
header() { echo "$1"; }
row "" header
row "pictures seen in the first run (kind=count)" kinds
row "flip gaps measured" gap n
row "flip gap p50 / p99 / max, ms" gap spread
row "shortest gap, ms" gap min
row "gaps under 18.000 ms" gap under
row "mean game-frame period, ms" gap mean
row "start-up to the first picture, median, ms" median startup
row "  every run, lowest first" each startup
row "  the median over the floor's, ms" over
row "peak resident memory (VmHWM), median, KiB" median hwm
row "processor, whole process, % of run (median)" median process
row "processor, presenting thread, % while paced" median thread
