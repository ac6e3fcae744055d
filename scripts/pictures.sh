# shellcheck shell=bash
# shellcheck disable=SC2154 # work is the caller's
# Comparisons of what a run grabbed with the frame the game drew, and of the call that flipped
# it; sourced by the window runs (run from the repository's root). NAME.calls is the flip log a
# run left in $work.

pixels_off() {  # A B: how many pixels differ
    compare -metric AE "$1" "$2" null: 2>&1 || true
}

levels_off() {  # A B: the largest difference of any channel of any pixel, in levels of 255
    convert "$1" "$2" -compose difference -composite \
        -format '%[fx:round(255 * max(maxima.r, max(maxima.g, maxima.b)))]' info:
}

expect_call() {  # NAME CALL: the last flip was made by CALL
    local seen
    seen=$(tail -n 1 "$work/$1.calls")
    [ "$seen" = "$2" ] || { echo "  $1: flipped by ${seen:-nothing}, not $2"; exit 1; }
}
