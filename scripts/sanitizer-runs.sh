#!/usr/bin/env bash
# Whole-program runs of the sanitizer build, beyond what the unit and end-to-end tests reach:
#  1. a windowed run under Xvfb (the real window, present and event paths), leak-checked;
#  2. a bounded attract-loop soak (title -> demo -> title, again and again) whose resident
#     memory must not grow.
# Usage: scripts/sanitizer-runs.sh BUILD_DIR [SOAK_FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$1
frames=${2:-100000}
game="$build/orbelune"
data="$build/data"
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

. scripts/sanitizer-env.sh

echo "windowed run under Xvfb (sanitizers)"
start=$(date +%s)
xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$game" --windowed --fast --seed 1 --data "$data" --frames 1200 >"$log/window.txt" 2>&1 || {
    cat "$log/window.txt"
    echo "windowed run failed"
    exit 1
}
echo "  1200 frames, $(($(date +%s) - start)) s"

echo "attract-loop soak: $frames frames (sanitizers)"
start=$(date +%s)
# A small quarantine, so that what the sanitizer holds back from reuse does not pass for growth.
ASAN_OPTIONS=$ASAN_OPTIONS:quarantine_size_mb=8 \
    "$game" --headless --fast --seed 1 --data "$data" --frames "$frames" \
    --trace "$log/soak.jsonl" >"$log/soak.txt" 2>&1 &
pid=$!
: >"$log/rss"
while kill -0 "$pid" 2>/dev/null; do
    sed -n "s/^VmRSS:[[:space:]]*\([0-9]*\) kB/\1/p" "/proc/$pid/status" 2>/dev/null >>"$log/rss" || true
    sleep 0.5
done
status=0
wait "$pid" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$log/soak.txt"
    echo "soak run failed with status $status"
    exit 1
fi
# Title, demo and title again, more than once.
demos=$(grep -c '"mode":"demo"' "$log/soak.jsonl" || true)
returns=$(awk -F'"mode":"' '{split($2, m, "\""); if (m[1] == "menu" && last == "demo") n++; last = m[1]}
    END {print n + 0}' "$log/soak.jsonl")
# Resident memory swings with what each screen loads and frees, so averages are compared: the
# mean of the second quarter of the run (the first has settled) against that of the last.
read -r samples early late < <(awk '{v[NR] = $1}
    END {n = NR; for (i = int(n / 4) + 1; i <= int(n / 2); i++) {e += v[i]; ne++}
         for (i = int(3 * n / 4) + 1; i <= n; i++) {l += v[i]; nl++}
         printf "%d %d %d\n", n, ne ? e / ne : 0, nl ? l / nl : 0}' "$log/rss")
growth=$((late - early))
echo "  $(($(date +%s) - start)) s, $demos demo frames, $returns returns to the title," \
    "resident $early kB on average in the second quarter, $late kB in the last ($samples samples)"
if [ "$returns" -lt 2 ]; then
    echo "soak did not go round the attract loop"
    exit 1
fi
# 3 MB of slack for the allocator's own caches; a leak of a few bytes a frame is far more.
if [ "$growth" -gt 3072 ]; then
    echo "resident memory grew by $growth kB during the soak"
    exit 1
fi
