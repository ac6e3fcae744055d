#!/usr/bin/env bash
# Builds the game for the web into build-web/: orbelune.html, .js, .wasm and .data.
# Everything comes from Debian: emscripten from apt, and the sources of SDL2, SDL2_image, libpng
# and zlib fetched with apt-get source through a private sources list and state folder under
# build-web/deps (the machine's own apt configuration is left alone). Those libraries are
# built once and kept there.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
deps=$out/deps
prefix=$deps/prefix
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# emscripten's JavaScript tools need Debian's node-acorn; a node from elsewhere does not look
# in Debian's module folder by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get update -qq || true
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# The mirror the machine itself uses for its release (deb822 or one-line lists), else Debian's.
debian_mirror() {
    local release=$1 found
    found=$(awk -v r="$release" '
        /^URIs:/ { uri = $2 }
        /^Suites:/ { for (i = 2; i <= NF; ++i) if ($i == r && uri != "") { print uri; exit } }
        /^deb / { for (i = 2; i < NF; ++i) if ($(i + 1) == r && $i ~ /^https?:/) { print $i; exit } }
    ' /etc/apt/sources.list /etc/apt/sources.list.d/*.sources /etc/apt/sources.list.d/*.list 2>/dev/null |
        head -n 1)
    echo "${found:-http://deb.debian.org/debian}"
}

# The Debian sources of the libraries, from the machine's own Debian release.
fetch_sources() {
    local apt=$deps/apt
    [ -d "$deps/src/libsdl2-2.26.5+dfsg" ] && [ -d "$deps/src/libsdl2-image-2.6.3+dfsg" ] &&
        [ -d "$deps/src/libpng1.6-1.6.39" ] && [ -d "$deps/src/zlib-1.2.13.dfsg" ] && return 0
    local release
    release=$(. /etc/os-release && echo "$VERSION_CODENAME")
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
    local keyring=/usr/share/keyrings/debian-archive-keyring.gpg mirror
    mirror=$(debian_mirror "$release")
    {
        echo "deb-src [signed-by=$keyring] $mirror $release main"
        echo "deb-src [signed-by=$keyring] $mirror $release-updates main"
    } >"$apt/sources.list"
    local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
                   -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache"
                   -o "APT::Sandbox::User=$(id -un)")
    apt-get "${options[@]}" update -qq
    (cd "$deps/src" && apt-get "${options[@]}" source -qq libsdl2=2.26.5+dfsg-1 \
        libsdl2-image=2.6.3+dfsg-1 libpng1.6 zlib)
}

build_sdl() {
    [ -f "$prefix/lib/libSDL2.a" ] && return 0
    emcmake cmake -S "$deps/src/libsdl2-2.26.5+dfsg" -B "$deps/sdl-build" -DCMAKE_BUILD_TYPE=Release \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$deps/sdl-build" -j"$jobs"
    cmake --install "$deps/sdl-build" >/dev/null
}

# zlib and libpng are small enough to compile file by file; libpng with its stock settings,
# the ones Debian's own build uses, so a screenshot is byte for byte the native one.
build_png() {
    [ -f "$prefix/lib/libpng.a" ] && [ -f "$prefix/lib/libz.a" ] && return 0
    local z=$deps/src/zlib-1.2.13.dfsg png=$deps/src/libpng1.6-1.6.39 objects=$deps/png-build
    mkdir -p "$objects/z" "$objects/png" "$prefix/lib" "$prefix/include"
    for f in adler32 compress crc32 deflate inffast inflate inftrees trees uncompr zutil; do
        emcc -O2 -c "$z/$f.c" -o "$objects/z/$f.o"
    done
    emar rcs "$prefix/lib/libz.a" "$objects"/z/*.o
    cp "$z/zlib.h" "$z/zconf.h" "$prefix/include/"
    cp "$png/scripts/pnglibconf.h.prebuilt" "$prefix/include/pnglibconf.h"
    cp "$png/png.h" "$png/pngconf.h" "$prefix/include/"
    for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
             pngtrans pngwio pngwrite pngwtran pngwutil; do
        emcc -O2 -DPNG_ARM_NEON_OPT=0 -I"$prefix/include" -c "$png/$f.c" -o "$objects/png/$f.o"
    done
    emar rcs "$prefix/lib/libpng.a" "$objects"/png/*.o
}

# SDL_image with PNG alone, through the libpng above: its own fallbacks (stb_image, miniz) would
# write other bytes than the desktop's libpng does.
build_sdl_image() {
    [ -f "$prefix/lib/libSDL2_image.a" ] && return 0
    local formats=() f
    for f in AVIF BMP GIF JPG JXL LBM PCX PNM QOI SVG TGA TIF WEBP XCF XPM XV; do
        formats+=("-DSDL2IMAGE_$f=OFF")
    done
    emcmake cmake -S "$deps/src/libsdl2-image-2.6.3+dfsg" -B "$deps/sdl-image-build" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_SAMPLES=OFF \
        -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_BACKEND_STB=OFF "${formats[@]}" \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_PNG_SAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2" \
        -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
    cmake --build "$deps/sdl-image-build" -j"$jobs"
    cmake --install "$deps/sdl-image-build" >/dev/null
}

# The asset pack and the icons are written by the native tools, as for the native game (in the
# native build folder, which the test suite shares).
build_pack() {
    [ -f "$root/build/CMakeCache.txt" ] ||
        cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j"$jobs" --target asset_pack icons
}

# Warnings are errors here, as in the project's own checks (ORBELUNE_WERROR=OFF lets a newer
# emscripten's new warnings through).
build_game() {
    emcmake cmake -S "$root" -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
        -DORBELUNE_TESTS=OFF -DORBELUNE_BENCH=OFF -DORBELUNE_WERROR="${ORBELUNE_WERROR:-ON}" \
        -DCMAKE_RUNTIME_OUTPUT_DIRECTORY="$out" -DORBELUNE_WEB_PACK="$root/build/data" \
        -DSDL2_DIR="$prefix/lib/cmake/SDL2" -DSDL2_image_DIR="$prefix/lib/cmake/SDL2_image" \
        -DPNG_LIBRARY="$prefix/lib/libpng.a" -DPNG_PNG_INCLUDE_DIR="$prefix/include" \
        -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >/dev/null
    cmake --build "$out/game" -j"$jobs" --target orbelune
}

scripts/deps.sh
install_missing emscripten dpkg-dev debian-archive-keyring
fetch_sources
build_sdl
build_png
build_sdl_image
build_pack
build_game
ls -l "$out"/orbelune.{html,js,wasm,data,webmanifest} "$out"/orbelune-sw.js "$out"/icons
