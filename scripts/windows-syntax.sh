#!/usr/bin/env bash
# Compiles every program source for Windows, syntax only, with Debian's
# MinGW-w64 g++ against the Linux Qt 6 headers. Catches Windows-only compile
# errors in the files that need Qt (the rest is built, linked and run under
# Wine in the Windows tree). Sources are found by name, so a new platform
# file is checked without being listed: `*_win.cpp` is taken, the other
# platforms' files (`*_posix.cpp`, `*_unix.cpp`, `*_x11.cpp`, `*_wayland.cpp`,
# `*_mac.cpp`, `*_macos.cpp`) are left out.
# What this cannot see: Qt's headers here are configured for Linux, and
# nothing is linked.
set -euo pipefail
cd "$(dirname "$0")/.."

cxx=x86_64-w64-mingw32-g++-posix
qt=$(qmake6 -query QT_INSTALL_HEADERS 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)

flags=(-std=c++20 -fsyntax-only -Wall -Wextra -DUNICODE -D_UNICODE -I.
       -DSCOREBOARD_HOMEPAGE='"x"' -DSCOREBOARD_CONTACT='"x"'
       -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets" -isystem "$qt/QtNetwork")

mapfile -t sources < <(find app config ui match -name '*.cpp' \
    ! -name '*_posix.cpp' ! -name '*_unix.cpp' ! -name '*_x11.cpp' \
    ! -name '*_wayland.cpp' ! -name '*_mac.cpp' ! -name '*_macos.cpp' | sort)

# One compiler per core; each failing source is named after its errors.
check() {
    "$cxx" "${flags[@]}" "$1" || { echo "FAILED (Windows syntax): $1"; return 1; }
}
export -f check
export cxx
failed=0
printf '%s\0' "${sources[@]}" |
    xargs -0 -n 1 -P "${JOBS:-$(nproc)}" bash -c "$(declare -p flags); check \"\$0\"" || failed=1
if [ $failed = 0 ]; then
    echo "Windows syntax check: ${#sources[@]} sources, no errors"
else
    echo "FAILED: Windows syntax check of ${#sources[@]} sources (errors above)"
fi
exit $failed
