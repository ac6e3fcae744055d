#!/usr/bin/env bash
# Whether two builds of the game play the same games: each plays the same headless games (the
# whole game, a mortal one, the credits, a game started in the first pass, the attract loop,
# stage 2) on the same data, and their traces must match byte for byte. For changes that must
# not change what any frame does, such as moving loading work behind the first picture.
#
#   scripts/same-traces.sh OLD/orbelune NEW/orbelune [DATA]   # DATA: build/data by default
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -ge 2 ] || { echo "usage: $0 OLD-BINARY NEW-BINARY [DATA]" >&2; exit 2; }
old=$1
new=$2
data=${3:-build/data}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bench/weave.sh > "$work/weave"
printf '3 Down down\n4 Down up\n5 Return down\n6 Return up\n1500 Return down\n1501 Return up\n' \
    > "$work/credits"
printf '0 Return down\n1 Return up\n0 Space down\n' > "$work/first-pass"
: > "$work/none"

# NAME ARGS...: the game NAME played by both builds.
play() {
    local name=$1
    shift
    for who in old new; do
        local bin=$old
        [ $who = new ] && bin=$new
        "$bin" --data "$data" --headless --fast "$@" --trace "$work/$name.$who" > /dev/null 2>&1 ||
            true  # the exit status is the game's own; the traces are compared
    done
    if cmp -s "$work/$name.old" "$work/$name.new"; then
        echo "same    $name ($(wc -l < "$work/$name.new") passes)"
    else
        echo "DIFFERS $name: $(cmp "$work/$name.old" "$work/$name.new" 2>&1 | head -1)"
        differ=1
    fi
}
differ=0
play whole --seed 7 --invincible --input "$work/weave" --frames 32000
play mortal --seed 7 --input "$work/weave" --frames 8000
play credits --seed 7 --input "$work/credits" --frames 3000
play first-pass --seed 7 --input "$work/first-pass" --frames 3000
play attract --seed 3 --input "$work/none" --frames 6000
play stage2 --seed 7 --stage 2 --input "$work/weave" --frames 6000
exit $differ
