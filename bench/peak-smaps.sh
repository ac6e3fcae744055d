#!/usr/bin/env bash
# Where the peak resident memory of a whole headless game lies: the game of bench/outside.sh's
# memory figure is run while its VmRSS and VmHWM are read every 20 ms, and the smaps of the
# highest VmRSS sample are kept. Prints that sample and when it came (ms from launch), the
# kernel's high-water mark at the last sample (VmHWM jumps where a peak fell between samples)
# and the largest mappings at the sample. OUT=folder keeps there peak.smaps and rss.txt (every
# sample: ms, VmRSS KiB, VmHWM KiB). Run after building; BUILD=folder names the build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
bin=${BIN:-$build/orbelune}
data=${DATA:-$build/data}  # DATA=folder measures another data folder
out=${OUT:-$(mktemp -d)}
mkdir -p "$out"
bench/weave.sh > "$out/weave.txt"

rm -f "$out/rss.txt"
start=$(date +%s%N)
"$bin" --data "$data" --fast --seed 7 --invincible --input "$out/weave.txt" --frames 32000 \
    --headless "$@" > /dev/null 2>&1 &
pid=$!
best=0
hwm=0
while kill -0 "$pid" 2> /dev/null; do
    rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
    now=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status" 2> /dev/null || true)
    [[ -n $now ]] && hwm=$now
    [[ -n $rss ]] && echo "$((($(date +%s%N) - start) / 1000000)) $rss $hwm" >> "$out/rss.txt"
    if [[ -n $rss && $rss -gt $best ]]; then
        cp "/proc/$pid/smaps" "$out/peak.smaps" 2> /dev/null || true
        best=$rss
        at=$((($(date +%s%N) - start) / 1000000))
    fi
    sleep 0.02
done
wait "$pid" || true
echo "highest VmRSS sample: $best KiB at $at ms of $(tail -1 "$out/rss.txt" | cut -d' ' -f1) ms;" \
    "VmHWM at the last sample: $hwm KiB"
echo "largest mappings at that sample (Rss KiB, mapping):"
awk '/^[0-9a-f]+-[0-9a-f]+ / { name = ($6 == "" ? "[anon]" : $6); range = $1 }
     /^Rss:/ { if ($2 >= 512) printf "%8d  %s %s\n", $2, range, name }' "$out/peak.smaps" |
    sort -rn | head -n 12
echo "smaps at the peak: $out/peak.smaps"
