# The sanitizer build's options for the whole-program runs; sourced by them (run from the
# repository's root). A failure stops the program at once, with its stack.
# The system's D-Bus library (loaded by SDL for the desktop's screensaver and input-method
# services) keeps allocations for the life of the process; they are the only leaks suppressed.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
