#!/usr/bin/env bash
# The whole test suite: a normal build and an AddressSanitizer + UBSan build, each with its
# unit and end-to-end tests, the normal build's install tree and Debian package, then
# whole-program runs of the sanitizer build; and a Release build of the game with clang. Every
# build here turns warnings into errors (a player's build does not).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --with-clang
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORBELUNE_WERROR=ON
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
scripts/test-install.sh build
# A session recorded paced and windowed under Xvfb with no --seed, played back headless and fast.
scripts/replay-runs.sh build
# The other compiler, optimised as a release is: its warnings differ from GCC's. The game alone,
# to keep the time down.
CC=clang CXX=clang++ cmake -S . -B build-clang-release -DCMAKE_BUILD_TYPE=Release \
    -DORBELUNE_WERROR=ON -DORBELUNE_TESTS=OFF -DORBELUNE_BENCH=OFF
cmake --build build-clang-release -j"$jobs"

cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
    -DORBELUNE_SANITIZE=ON -DORBELUNE_BENCH=OFF -DORBELUNE_WERROR=ON
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
# A windowed run under Xvfb and a 100,000-frame attract-loop soak, both with the sanitizers.
scripts/sanitizer-runs.sh build-sanitize 100000
# Full screen under Xvfb, with no window manager and under one, Alt+Enter both ways.
scripts/fullscreen-runs.sh build-sanitize
# The window on small laptop screens: scales that do not fit, the way back from full screen, and
# full screen at 1280 x 800 filled or at a whole scale.
scripts/window-runs.sh build-sanitize
# The window grabbed from the X server against the frame, on both present paths.
scripts/present-runs.sh build-sanitize
# The game on a headless Wayland compositor, windowed and full screen, against a headless run.
scripts/wayland-runs.sh build-sanitize
