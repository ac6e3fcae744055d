#!/usr/bin/env bash
# Prints the input script of the measured games (bench/outside.sh, bench/peak-smaps.sh): Enter
# starts the game; fire is held and the ship weaves through the corridor.
printf '3 Return down\n4 Return up\n3 Space down\n'
for ((p = 5; p < 40000; p += 100)); do
    printf '%d Up down\n%d Up up\n%d Down down\n%d Down up\n' $p $((p + 50)) $((p + 50)) $((p + 100))
done
