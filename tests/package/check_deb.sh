#!/usr/bin/env bash
# Builds the .deb with cpack from a configured and built tree, then checks
# its control data, its file list, and that an unpacked copy can start the
# program its desktop entry names.
# Usage: check_deb.sh <build dir> <scratch dir>
set -euo pipefail

build_dir=$1
work=$2
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$work"
mkdir -p "$work/out"
(cd "$build_dir" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 || {
    cat "$work/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
}

debs=("$work"/out/scoreboard_*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    ls -l "$work/out"
    echo "FAIL: expected exactly one scoreboard_*.deb"
    exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# Control data.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "scoreboard" ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "1.0" ] || fail "Version is '$(field Version)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
echo "Depends: $depends"
# Each name must stand as a whole package name in the list, not as a prefix.
for pkg in libqt6widgets6 libqt6gui6 libqt6core6 libqt6dbus6 libxss1 \
    libx11-6 qt6-qpa-plugins qt6-wayland fonts-noto-cjk; do
    if ! grep -Eq "(^|[ ,|])${pkg}([ ,(|]|$)" <<<"$depends"; then
        fail "Depends lacks $pkg"
    fi
done
# The second start's socket is the system's own on Linux: Qt Network, and the
# libraries it maps at every start, are not needed.
if grep -Eq "(^|[ ,|])libqt6network6([ ,(|]|$)" <<<"$depends"; then
    fail "Depends names libqt6network6, which the board no longer links"
fi

# File list.
dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/files.txt"
for path in ./usr/bin/scoreboard \
    ./usr/share/applications/scoreboard.desktop \
    ./usr/share/icons/hicolor/64x64/apps/scoreboard.png; do
    grep -qxF "$path" "$work/files.txt" || fail "package lacks $path"
done

# Unpack into a scratch root and follow the desktop entry.
root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/scoreboard.desktop"
if [ -f "$desktop" ]; then
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop entry does not validate"
    fi
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" | head -n 1)
    icon=$(sed -n 's/^Icon=//p' "$desktop" | head -n 1)
    grep -q '^Name\[zh_CN\]=' "$desktop" || fail "desktop entry has no Chinese name"
    if [ -z "$exec_cmd" ]; then
        fail "desktop entry has no Exec"
    elif [ ! -x "$root/usr/bin/$exec_cmd" ]; then
        fail "Exec=$exec_cmd is not an executable in usr/bin"
    fi
    [ -f "$root/usr/share/icons/hicolor/64x64/apps/$icon.png" ] ||
        fail "Icon=$icon has no 64x64 png"
    file -b "$root/usr/share/icons/hicolor/64x64/apps/$icon.png" | grep -q 'PNG image data, 64 x 64' ||
        fail "icon is not a 64x64 PNG"
else
    fail "unpacked tree has no desktop entry"
fi
file -b "$root/usr/bin/scoreboard" | grep -q ELF || fail "usr/bin/scoreboard is not an ELF program"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package checks passed"
