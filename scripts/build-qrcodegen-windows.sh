#!/usr/bin/env bash
# Builds the QR code library (qrcodegen, C++) for 64-bit Windows with
# MinGW-w64, once per machine, into the same cache as Qt for Windows. Prints
# the installed prefix's path as its last line.
#
# The source is the upstream tarball of Debian's qr-code-generator source
# package (its .orig.tar.gz; the package's Debian tarball is not needed and
# not always served): found through a private deb-src copy of the system's
# Debian entry, as Qt's source is, and it must have the SHA-256 the
# package's .dsc gives for it, or nothing is built.
#
# QT_WINDOWS_CACHE chooses the cache folder (default: ~/.cache/scoreboard).
# With --cached it builds nothing: it prints the prefix and succeeds when this
# machine has the library, and fails otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."
cache=${QT_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/scoreboard}
say() { echo "==> [qrcodegen-windows] $*"; }

version=$(dpkg-query -W -f='${Version}' libqrcodegencpp-dev)  # e.g. 1.8.0-1.1
upstream=${version%-*}
gxx_version=$(x86_64-w64-mingw32-g++-posix -dumpfullversion)
prefix="$cache/qrcodegen-windows/qrcodegen-${version}-mingw${gxx_version}"
work="$cache/qrcodegen-windows-build/qrcodegen-${version}"

if [ -f "$prefix/.complete" ]; then
    say "in the cache: $prefix"
    echo "$prefix"
    exit 0
fi
if [ "${1:-}" = "--cached" ]; then
    echo "qrcodegen for Windows is not built on this machine"
    exit 1
fi

rm -rf "$work"
mkdir -p "$work"
say "Fetching the .dsc of Debian's qr-code-generator $version"
source scripts/debian-source.sh
debian_source_apt "$work/apt" "$work/apt.log"
uris=$(apt-get "${apt_opts[@]}" --print-uris source "qr-code-generator=$version" 2>>"$work/apt.log") ||
    { tail -n 20 "$work/apt.log"; echo "FAILED: apt-get source --print-uris qr-code-generator"; exit 1; }
dsc_uri=$(sed -n "s/^'\([^']*\.dsc\)'.*/\1/p" <<<"$uris")
[ -n "$dsc_uri" ] || { echo "$uris"; echo "FAILED: no .dsc among the source's files"; exit 1; }
curl -fsSL -o "$work/source.dsc" "$dsc_uri" || { echo "FAILED: fetching $dsc_uri"; exit 1; }
tarball=qr-code-generator_${upstream}.orig.tar.gz
want=$(awk -v t="$tarball" '/^Checksums-Sha256:/ { s = 1; next } /^[^ ]/ { s = 0 } s && $3 == t { print $1 }' "$work/source.dsc")
[ -n "$want" ] || { cat "$work/source.dsc"; echo "FAILED: the .dsc names no $tarball"; exit 1; }

url=$(sed -n "s/^'\([^']*\/$tarball\)'.*/\1/p" <<<"$uris")
[ -n "$url" ] || { echo "$uris"; echo "FAILED: no $tarball among the source's files"; exit 1; }
say "Fetching the upstream tarball $url"
curl -fsSL -o "$work/$tarball" "$url" || { echo "FAILED: fetching $url"; exit 1; }
got=$(sha256sum "$work/$tarball" | cut -d' ' -f1)
if [ "$got" != "$want" ]; then
    echo "FAILED: $tarball has SHA-256 $got, the .dsc says $want"
    exit 1
fi
say "SHA-256 matches the .dsc: $got"

tar -xzf "$work/$tarball" -C "$work"
src=$(find "$work" -maxdepth 3 -name qrcodegen.cpp -path '*/cpp/*' | head -n1)
[ -n "$src" ] || { echo "FAILED: no cpp/qrcodegen.cpp in the tarball"; exit 1; }
mkdir -p "$prefix/include/qrcodegen" "$prefix/lib"
say "Building libqrcodegencpp.a for Windows"
x86_64-w64-mingw32-g++-posix -std=c++17 -O2 -c "$src" -o "$work/qrcodegen.o"
x86_64-w64-mingw32-ar rcs "$prefix/lib/libqrcodegencpp.a" "$work/qrcodegen.o"
cp "$(dirname "$src")/qrcodegen.hpp" "$prefix/include/qrcodegen/"
touch "$prefix/.complete"
echo "$prefix"
