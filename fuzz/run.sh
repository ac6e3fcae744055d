#!/bin/sh
# Builds the fuzz targets with clang, ASan and UBSan, and runs each for SECONDS (default 30).
# Fails on any crash, leak, timeout or out-of-memory; prints the executions each target ran.
# Usage: fuzz/run.sh BUILD_DIR [SECONDS]
set -eu

if [ $# -lt 1 ]; then
    echo "usage: $0 BUILD_DIR [SECONDS]" >&2
    exit 2
fi
BUILD=$1
SECONDS_EACH=${2:-30}
SRC=${ORBELUNE_SOURCE_DIR:-$(cd "$(dirname "$0")/.." && pwd)}

CC=clang CXX=clang++ cmake -S "$SRC" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DORBELUNE_FUZZ=ON -DORBELUNE_SANITIZE=ON -DORBELUNE_TESTS=OFF -DORBELUNE_BENCH=OFF \
    -DORBELUNE_WERROR=ON >/dev/null

TARGETS=$(for f in "$SRC"/fuzz/*.cpp; do basename "$f" .cpp; done)
# shellcheck disable=SC2086
cmake --build "$BUILD" -j"$(nproc)" --target $TARGETS

# The asset pack's own files join the seeds when a pack has been built.
PACK=${ORBELUNE_PACK:-$SRC/build/data}
pack_seeds() {
    case $1 in
        fuzz_frame_records) find "$PACK/Image" -name '*.rec' ! -name 'Score.rec' ;;
        fuzz_glyph_rects) find "$PACK/Image" -name 'Score.rec' ;;
        fuzz_masks) find "$PACK/Image" -name '*.col' ;;
        fuzz_patterns) find "$PACK/Image" -name '*.ptn' ;;
        fuzz_maps) find "$PACK/Image" -name '*.map' ;;
        fuzz_items) find "$PACK/Image" -name '*.itm' ;;
        fuzz_waves) find "$PACK/Sound" -name '*.wav' -size -64k ;;
        fuzz_bitmaps) find "$PACK/Image" -name '*.bmp' -size -64k ;;
        fuzz_png) find "$PACK/../icons" -name '*.png' -size -4k 2>/dev/null ;;
    esac
}

# Inputs of up to 4 KiB, or twice that where a reader's own limit is 4 KiB, so that the fuzzer
# can cross it.
max_len() {
    case $1 in
        fuzz_input_script) echo 8192 ;;
        *) echo 4096 ;;
    esac
}

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_target() {
    t=$1
    corpus="$BUILD/fuzz-corpus/$t"
    mkdir -p "$corpus"
    if [ -d "$PACK/Image" ]; then
        pack_seeds "$t" | while read -r f; do cp "$f" "$corpus/pack-$(basename "$f" | od -An -tx1 | tr -d ' \n')"; done
    fi
    seeds="$SRC/fuzz/corpus/$t"
    [ -d "$seeds" ] || seeds=
    # shellcheck disable=SC2086
    "$BUILD/$t" -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$t")" -rss_limit_mb=2048 \
        -timeout=10 -print_final_stats=1 -artifact_prefix="$BUILD/fuzz-$t-" \
        "$corpus" $seeds >"$BUILD/fuzz-$t.log" 2>&1
    echo $? >"$BUILD/fuzz-$t.status"
}

# As many targets at once as there are cores.
jobs=$(nproc 2>/dev/null || echo 2)
running=0
for t in $TARGETS; do
    run_target "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait
        running=0
    fi
done
wait

status=0
for t in $TARGETS; do
    log="$BUILD/fuzz-$t.log"
    if [ "$(cat "$BUILD/fuzz-$t.status")" = 0 ]; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
        echo "$t: ${runs:-?} executions, no finding"
    else
        echo "$t: FAILED (see $log)"
        tail -n 30 "$log"
        status=1
    fi
done
exit $status
