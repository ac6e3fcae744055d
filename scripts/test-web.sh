#!/usr/bin/env bash
# The web build in a real browser: builds the page (scripts/web.sh, which reuses what it built
# before), takes the native screenshots to compare with, and runs tests/web/browser-test.mjs in
# headless Chromium against the page served on 127.0.0.1.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

missing=()
for p in chromium nodejs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi

JOBS=$jobs scripts/web.sh
cmake --build build -j"$jobs" --target orbelune

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
menu_pass=30
game_pass=400
seed=7
native=(build/orbelune --headless --fast --data build/data)
"${native[@]}" --frames $((menu_pass + 1)) --screenshot "$menu_pass:$work/menu.png"
"${native[@]}" --seed $seed --input tests/web/game.input --frames $((game_pass + 1)) \
    --screenshot "$game_pass:$work/game.png"
"${native[@]}" --input tests/web/keys.input --frames 201 --screenshot "200:$work/keys.png"

input=$(python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(open(sys.argv[1]).read()))' \
        tests/web/game.input)
node tests/web/browser-test.mjs --chromium "$(command -v chromium)" --site build-web \
    --menu-png "$work/menu.png" --menu-pass $menu_pass \
    --game-png "$work/game.png" --game-query "seed=$seed&screenshot=$game_pass&input=$input" \
    --keys-png "$work/keys.png"

# Replays in the page (tests/web/replay-test.mjs), made by the desktop build with the clock's
# seeds: a short game left with Escape, and a whole game lost in stage 1, as a file and a link.
python3 - "$work" <<'PY'
import sys
def weave(frames):
    lines = ["3 Return down", "4 Return up", "3 Space down"]
    for p in range(5, frames, 100):
        lines += [f"{p} Up down", f"{p + 50} Up up", f"{p + 50} Down down", f"{p + 100} Down up"]
    return lines
open(f"{sys.argv[1]}/short.input", "w").write("\n".join(weave(200) + ["200 Escape down"]) + "\n")
open(f"{sys.argv[1]}/whole.input", "w").write("\n".join(weave(12000)) + "\n")
PY
"${native[@]}" --input "$work/short.input" --frames 210 --record "$work/short.replay"
"${native[@]}" --input "$work/whole.input" --frames 12000 --record "$work/whole.replay"
build/orbelune --link "$work/whole.replay" >"$work/whole.link"
node tests/web/replay-test.mjs --chromium "$(command -v chromium)" --site build-web \
    --short "$work/short.replay" --whole "$work/whole.replay" --whole-link "$work/whole.link"

# The native figure of the same run, beside the page's: one game frame without its present.
if [ -x build/orbelune_bench ]; then
    build/orbelune_bench --benchmark_filter='^BM_GameFrame$' 2>/dev/null | grep '^BM_GameFrame' || true
fi
