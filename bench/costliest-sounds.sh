#!/usr/bin/env bash
# Peak resident memory of bench/outside.sh's headless whole game when every sound file is the
# costliest the sound limits admit, against the 128 MB a whole game must stay under. Prints one
# line per set: fifteen 90 s waves of the pack's format (16-bit mono at 22050 Hz: all load),
# fifteen 47 s waves of 16-bit stereo at 44.1 kHz (12 MiB each once loaded: five load, the bank's
# 64 MiB leaves the others out), and the same with a 16 MiB wave (the largest file read) first.
# Run after building; BUILD=folder names the build (build/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
bin=${BIN:-$build/orbelune}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench/weave.sh > "$work/weave.txt"
files=(bfire lboom Friend Back Crash armPhazer Collision1 Menu3 ExploBig Credit Start_Wave modular3
    knife01 Shield2 WinLevel)

wave() {  # FILE CHANNELS RATE DATA-BYTES: a 16-bit wave of noise
    python3 - "$@" << 'PY'
import os, struct, sys
path, channels, rate, size = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
fmt = struct.pack('<HHIIHH', 1, channels, rate, rate * channels * 2, channels * 2, 16)
with open(path, 'wb') as f:
    f.write(b'RIFF' + struct.pack('<I', 4 + 8 + len(fmt) + 8 + size) + b'WAVE')
    f.write(b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', size))
    f.write(os.urandom(size))
PY
}

peak() {  # NAME: the game on the data folder $work/data
    local kib
    kib=$(/usr/bin/time -f "%M" "$bin" --data "$work/data" --fast --seed 7 --invincible \
        --input "$work/weave.txt" --frames 32000 --headless 2>&1 > /dev/null | tail -1)
    echo "$1: peak resident memory $kib KiB ($(awk -v k="$kib" 'BEGIN { printf "%.1f", k / 1024 }') MiB), limit 128 MB"
}

set_of() {  # CHANNELS RATE DATA-BYTES [FIRST-FILE-BYTES]
    rm -rf "$work/data"
    cp -r "$build/data" "$work/data"
    for f in "${files[@]}"; do
        wave "$work/data/Sound/$f.wav" "$1" "$2" "$3"
    done
    if [[ $# -gt 3 ]]; then
        wave "$work/data/Sound/${files[0]}.wav" "$1" "$2" "$4"
    fi
}

set_of 1 22050 $((90 * 22050 * 2))
peak "fifteen 90 s waves, 16-bit mono at 22050 Hz"
set_of 2 44100 $((47 * 44100 * 4))
peak "fifteen 47 s waves, 16-bit stereo at 44.1 kHz"
set_of 2 44100 $((47 * 44100 * 4)) $((16 * 1024 * 1024 - 44))
peak "the same, the first a 16 MiB file"
