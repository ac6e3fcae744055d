#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages the game and its tests need, if any is missing.
set -euo pipefail
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libgtest-dev libgmock-dev
          libbenchmark-dev
          # the asset generator's icons (the game itself reads and writes PNG through SDL_image)
          libpng-dev
          # replays compressed for links (zlib; the web build makes its own from Debian's source)
          zlib1g-dev
          # the whole-program sanitizer runs (scripts/sanitizer-runs.sh)
          xvfb xauth
          # the full-screen and window runs (scripts/fullscreen-runs.sh, window-runs.sh): a window
          # manager, xwininfo, xprop and Alt+Enter sent to the window
          openbox x11-utils xdotool
          # the window grabbed and compared with the frame (scripts/present-runs.sh, window-runs.sh)
          imagemagick
          # the game on Wayland without a GPU (scripts/wayland-runs.sh): a headless compositor,
          # a grab of its output, a user to run them as, Mesa's EGL for SDL's window surface
          sway grim passwd util-linux libegl1 libgl1-mesa-dri
          # the install tree and Debian package checks (scripts/test-install.sh)
          desktop-file-utils appstream man-db dpkg-dev file gzip)
# --with-clang: the test script's clang build; --with-fuzz: clang and libFuzzer (CI).
case "${1:-}" in
    --with-clang) packages+=(clang) ;;
    --with-fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
$sudo apt-get install -y --no-install-recommends "${missing[@]}"
