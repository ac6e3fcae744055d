#!/usr/bin/env bash
# Prints the input script of the measured games (bench/outside.sh, bench/peak-smaps.sh): Enter
# starts the game; fire is held and the ship weaves through the corridor.
#   bench/weave.sh [START [END]]   the game started at pass START (3), weaving until END (40000)
start=${1:-3}
end=${2:-40000}
printf '%d Return down\n%d Return up\n%d Space down\n' "$start" $((start + 1)) "$start"
for ((p = start + 2; p < end; p += 100)); do
    printf '%d Up down\n%d Up up\n%d Down down\n%d Down up\n' $p $((p + 50)) $((p + 50)) $((p + 100))
done
