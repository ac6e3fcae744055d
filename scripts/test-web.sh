#!/usr/bin/env bash
# The web build in a real browser: builds the page (scripts/web.sh, which reuses what it built
# before), takes the native screenshots (and the settings file of the pause menu's SAVE) to compare
# with, and runs tests/web/browser-test.mjs in headless Chromium against the page served on
# 127.0.0.1. ORBELUNE_WEB_SHOTS=DIR keeps pictures of the page at phone sizes and with the pause
# menu open there.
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
# With no settings file of the machine's: a player's own keys would play another game.
native=(env XDG_CONFIG_HOME="$work/no-settings" build/orbelune --headless --fast --data build/data)
"${native[@]}" --frames $((menu_pass + 1)) --screenshot "$menu_pass:$work/menu.png"
"${native[@]}" --seed $seed --input tests/web/game.input --frames $((game_pass + 1)) \
    --screenshot "$game_pass:$work/game.png"
"${native[@]}" --input tests/web/keys.input --frames 201 --screenshot "200:$work/keys.png"
# The pause menu's SAVE as the page runs it (a window of scale 1), into a settings folder of its
# own, and OPTIONS opened again with the file it wrote.
save_pass=69
options_pass=40
saving=(env XDG_CONFIG_HOME="$work/settings" build/orbelune --headless --fast --windowed --scale 1
        --data build/data)
"${saving[@]}" --input tests/web/save.input --frames $((save_pass + 1)) \
    --screenshot "$save_pass:$work/save.png"
"${saving[@]}" --input tests/web/options.input --frames $((options_pass + 1)) \
    --screenshot "$options_pass:$work/options.png"

# Two more builds of the same site for the service worker: the next one, its page marked, and
# one caught half-way through its upload, whose worker lists a page the host does not serve yet.
another_build() {
    local dir=$1 marker=$2 f
    mkdir -p "$dir/icons"
    for f in orbelune.js orbelune.wasm orbelune.data icons/orbelune-48.png \
             icons/orbelune-128.png icons/orbelune-256.png; do
        ln -s "$PWD/build-web/$f" "$dir/$f"
    done
    sed "s|</head>|<meta name=\"orbelune-test-build\" content=\"$marker\">\n</head>|" \
        build-web/orbelune.html >"$dir/orbelune.html"
    cmake -DSITE="$dir" -DWEB=web -P cmake/WebOffline.cmake
}
another_build "$work/next" next
another_build "$work/torn" torn
cp "$work/next/orbelune.html" "$work/torn/orbelune.html"

query() { python3 -c 'import sys, urllib.parse; print(urllib.parse.quote(open(sys.argv[1]).read()))' "$1"; }
node tests/web/browser-test.mjs --chromium "$(command -v chromium)" --site build-web \
    --menu-png "$work/menu.png" --menu-pass $menu_pass \
    --game-png "$work/game.png" \
    --game-query "seed=$seed&screenshot=$game_pass&input=$(query tests/web/game.input)" \
    --keys-png "$work/keys.png" --next-site "$work/next" --torn-site "$work/torn" \
    --save-query "screenshot=$save_pass&input=$(query tests/web/save.input)" \
    --save-png "$work/save.png" --settings "$work/settings/orbelune/orbelune.ini" \
    --options-query "screenshot=$options_pass&input=$(query tests/web/options.input)" \
    --options-png "$work/options.png" \
    ${ORBELUNE_WEB_SHOTS:+--shots "$ORBELUNE_WEB_SHOTS"}

# Replays in the page (tests/web/replay-test.mjs), made by the desktop build with the clock's
# seeds: a short game left with Escape, and a whole game lost in stage 1, as a file and a link.
{ bench/weave.sh 3 200; echo "200 Escape down"; } >"$work/short.input"
bench/weave.sh 3 12000 >"$work/whole.input"
"${native[@]}" --input "$work/short.input" --frames 210 --record "$work/short.replay"
"${native[@]}" --input "$work/whole.input" --frames 12000 --record "$work/whole.replay"
build/orbelune --link "$work/whole.replay" >"$work/whole.link"
node tests/web/replay-test.mjs --chromium "$(command -v chromium)" --site build-web \
    --short "$work/short.replay" --whole "$work/whole.replay" --whole-link "$work/whole.link"

# The native figure of the same run, beside the page's: one game frame without its present.
if [ -x build/orbelune_bench ]; then
    build/orbelune_bench --benchmark_filter='^BM_GameFrame$' 2>/dev/null | grep '^BM_GameFrame' || true
fi
