#!/usr/bin/env bash
# The install tree and the Debian package of a built folder (default build/): every file where
# the desktop looks for it, the validators happy, an installed game that finds its data from any
# folder, and a menu entry that runs it from a prefix on no PATH. With ORBELUNE_INSTALL_DEB=1 (CI, as root) the package is also installed for real
# with apt and removed again.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "test-install: $*" >&2; exit 1; }

# Run from /, with no data folder named anywhere, the game finds the data installed beside it
# (expected folder) and reports every file ok (exit status 0).
check_data() {
    local program=$1 expected=$2 out
    out=$(cd / && env -u ORBELUNE_DATA XDG_DATA_HOME=/nonexistent XDG_DATA_DIRS=/nonexistent \
          "$program" --check-data) || fail "$program --check-data failed: $out"
    grep -qx "data folder: $expected" <<<"$out" || fail "$program chose $(head -1 <<<"$out")"
    grep -q '  ok  ' <<<"$out" || fail "$program --check-data listed no file: $out"
}

# The program the menu entry of a tree runs, as a launcher reads its Exec line: the string's own
# escapes (a doubled backslash), then the quoting, which is the shell's within double quotes,
# then '%%'. Prints the program's path.
menu_program() {
    local value words
    value=$(sed -n 's/^Exec=//p' "$1")
    value=${value//\\\\/\\}
    eval "words=($value)"
    [ ${#words[@]} -eq 1 ] || fail "Exec is not one program: $value"
    printf '%s\n' "${words[0]//%%/%}"
}

check_tree() {
    local root=$1
    [ -x "$root/usr/bin/orbelune" ] || fail "no $root/usr/bin/orbelune"
    [ -d "$root/usr/share/orbelune/Image" ] || fail "no data in $root/usr/share/orbelune"
    local entry="$root/usr/share/applications/org.orbelune.Orbelune.desktop"
    desktop-file-validate "$entry"
    [ "$(menu_program "$entry")" = /usr/bin/orbelune ] || fail "$entry runs $(menu_program "$entry")"
    appstreamcli validate --no-net "$root/usr/share/metainfo/org.orbelune.Orbelune.metainfo.xml" \
        >"$work/appstream.txt" || { cat "$work/appstream.txt"; fail "appstreamcli refused the metainfo"; }
    for size in 16 22 24 32 48 64 128 256; do
        local icon="$root/usr/share/icons/hicolor/${size}x${size}/apps/org.orbelune.Orbelune.png"
        file "$icon" | grep -q "PNG image data, $size x $size" || fail "bad icon $icon"
    done
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/usr/share/man/man6/orbelune.6.gz" \
               2>&1 >/dev/null) || fail "man could not render the manual page"
    [ -z "$warnings" ] || fail "man page warnings: $warnings"
    local doc
    for doc in $(sed -n '/^\.SH SEE ALSO/,$p' dist/orbelune.6 | grep -o '[A-Za-z]*\.md' | sort -u); do
        [ -f "$root/usr/share/doc/orbelune/$doc" ] || fail "the manual page names $doc, not installed"
    done
    check_data "$root/usr/bin/orbelune" "$root/usr/share/orbelune"
}

echo "== install tree (DESTDIR, --prefix /usr)"
DESTDIR="$work/tree" cmake --install "$build" --prefix /usr >/dev/null
check_tree "$work/tree"

# A prefix whose bin folder is on no PATH, named with every kind of character the menu entry must
# quote: the entry still runs the game installed there, which finds its data.
echo "== menu entry of an install into any prefix"
prefix="$work/menu prefix \$HOME \"it's\" 100% (here)"
cmake --install "$build" --prefix "$prefix" >/dev/null
entry="$prefix/share/applications/org.orbelune.Orbelune.desktop"
desktop-file-validate "$entry"
program=$(menu_program "$entry")
[ "$program" = "$prefix/bin/orbelune" ] || fail "the menu entry runs '$program'"
version=$(env -i PATH=/usr/bin:/bin "$program" --version) || fail "the menu entry's program did not run"
[ "$version" = "orbelune $(sed -n 's/^project(orbelune VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)" ] ||
    fail "the menu entry's program says '$version'"
check_data "$program" "$prefix/share/orbelune"

echo "== Debian package"
rm -f "$build"/orbelune_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; fail "cpack failed"; }
deb=$(ls "$build"/orbelune_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for library in libsdl2-2.0 libsdl2-image libc6 libstdc++; do
    grep -q "$library" <<<"$depends" || fail "Depends lacks $library: $depends"
done
dpkg-deb -x "$deb" "$work/deb"
check_tree "$work/deb"
echo "$(basename "$deb"): $(du -h "$deb" | cut -f1), Depends: $depends"

if [ "${ORBELUNE_INSTALL_DEB:-0}" = 1 ]; then
    echo "== apt install ./$(basename "$deb")"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq "./$deb" >/dev/null
    check_data orbelune /usr/share/orbelune
    apt-get remove -y -qq orbelune >/dev/null
fi
echo "test-install: ok"
