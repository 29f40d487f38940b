#!/usr/bin/env bash
# Builds Qt for 64-bit Windows (static qtbase, cross-compiled with MinGW-w64)
# from Debian's own qt6-base source package, once per machine, into a cache
# outside the clone. Prints the installed prefix's path as its last line.
#
# The cache is keyed on Debian's qt6-base version, the MinGW g++ version and a
# hash of this script's configure options and the toolchain file, so a change
# to any of them builds a new Qt beside the old one. An interrupted build
# resumes: the source stays unpacked and ninja carries on where it stopped.
#
# QT_WINDOWS_CACHE chooses the cache folder (default: ~/.cache/scoreboard).
# With --cached it builds nothing: it prints the prefix and succeeds when this
# machine has the Qt, and fails otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
toolchain="$root/cmake/mingw-w64.cmake"
cache=${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scoreboard}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}

# What the board needs of Qt and nothing more: Core, Gui, Widgets, Network
# (the second start's pipe), Test, the windows and offscreen platforms.
# Debian's +dfsg tarball lacks wintab, iaccessible2 and sqlite: tablet
# events, accessibility bridges to IA2 and SQL are off. FreeType is bundled
# because Qt builds its offscreen platform only with it. With Direct2D off,
# QtGui leaves out the DirectWrite 3 font database the windows plugin refers
# to, so that feature goes too.
qt_options=(
    -static -release
    -nomake tests -nomake examples
    -no-opengl -no-dbus -no-icu -no-zstd -no-ssl -no-glib
    -qt-freetype -qt-harfbuzz -qt-pcre -qt-zlib -qt-libpng
    -no-libjpeg -no-gif -no-ico
    -no-direct2d -no-feature-directwrite3
    -no-feature-sql -no-feature-concurrent -no-feature-xml
    -no-feature-printsupport -no-feature-vulkan -no-feature-tabletevent
    -no-feature-networklistmanager
    -no-feature-textmarkdownreader -no-feature-textmarkdownwriter
    -no-feature-textodfwriter -no-feature-pdf
)

step_start=$(date +%s)
say() { echo "==> [qt-windows $(( $(date +%s) - step_start )) s] $*"; }

qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev-tools)
gxx_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
options_hash=$( { printf '%s\n' "${qt_options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
key="qtbase-${qt_version}-mingw${gxx_version}-${options_hash}"
prefix="$cache/qt-windows/$key"
work="$cache/qt-windows-build/$key"

# Ends the script with the prefix when this machine has the Qt.
use_cached() {
    if [ -f "$prefix/.complete" ]; then
        say "Qt for Windows is in the cache: $prefix"
        echo "$prefix"
        exit 0
    fi
}
use_cached
# --cached: only say whether this machine has it, building nothing.
if [ "${1:-}" = "--cached" ]; then
    say "Qt for Windows is not built on this machine (would be $prefix)"
    exit 1
fi
mkdir -p "$work"

# One build at a time per key: a second start (the test command while the
# installer's command builds) waits for the first and then uses its Qt.
exec 9>"$work.lock"
if ! flock -n 9; then
    say "Another build of this Qt is running; waiting for it"
    flock 9
fi
# The build waited for may have made it.
use_cached

# The source, through a private deb-src copy of the system's Debian entry:
# the system's apt configuration is neither read for sources nor changed.
upstream=${qt_version%%+*}
src="$work/src"
if [ ! -f "$src/.unpacked" ]; then
    say "Fetching Debian's qt6-base $qt_version source"
    source scripts/debian-source.sh
    debian_source_apt "$work/apt" "$work/apt.log"
    (cd "$work" && apt-get "${apt_opts[@]}" source --download-only "qt6-base=$qt_version") >>"$work/apt.log" 2>&1 \
        || { tail -n 20 "$work/apt.log"; echo "FAILED: apt-get source qt6-base=$qt_version"; exit 1; }
    rm -rf "$src"
    say "Unpacking with Debian's patches"
    (cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc "$src") >>"$work/apt.log" 2>&1 \
        || { tail -n 20 "$work/apt.log"; echo "FAILED: dpkg-source -x"; exit 1; }
    touch "$src/.unpacked"
fi

build="$work/build"
mkdir -p "$build"
if [ ! -f "$build/build.ninja" ]; then
    say "Configuring qtbase $upstream for Windows (a few minutes; log in $build/configure.log)"
    (cd "$build" && "$src/configure" -prefix "$prefix" -qt-host-path /usr "${qt_options[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake) >"$build/configure.log" 2>&1 \
        || { tail -n 40 "$build/configure.log"; rm -f "$build/build.ninja"; echo "FAILED: configuring Qt for Windows"; exit 1; }
fi

say "Building qtbase for Windows (about an hour on two cores; log in $build/build.log)"
# ninja prints [done/total]: show one progress line a minute.
(
    cmake --build "$build" --parallel "$jobs" >"$build/build.log" 2>&1
    echo $? >"$build/build.status"
) &
builder=$!
while kill -0 "$builder" 2>/dev/null; do
    sleep 60 & wait $! || true
    progress=$(grep -o '^\[[0-9]*/[0-9]*\]' "$build/build.log" | tail -n 1 || true)
    [ -n "$progress" ] && say "building $progress"
done
wait "$builder" || true
if [ "$(cat "$build/build.status" 2>/dev/null)" != 0 ]; then
    tail -n 40 "$build/build.log"
    echo "FAILED: building Qt for Windows. Full log: $build/build.log"
    exit 1
fi

say "Installing into $prefix"
cmake --install "$build" >"$build/install.log" 2>&1 \
    || { tail -n 20 "$build/install.log"; echo "FAILED: installing Qt for Windows"; exit 1; }
touch "$prefix/.complete"
say "Qt for Windows ready"
echo "$prefix"
