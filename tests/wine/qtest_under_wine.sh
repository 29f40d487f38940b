#!/usr/bin/env bash
# Runs one Qt Test program under Wine, on Qt's offscreen platform, in a Wine
# prefix and home of its own, and prints its log for ctest.
#   qtest_under_wine.sh <test.exe> [Qt Test arguments...]
# Two things of Wine's shape how: Wine hands no QT_* variable to a Windows
# program, so the platform is set by cmd inside Wine; and a program without
# a console window sends Qt Test's plain log to the debugger, not to
# stdout, so the log is written to a file and printed from there.
# The tests run on a Chinese PC, as the board's clubs have: Wine takes the
# ANSI code page from the locale, and zh_CN gives 936, in which a file
# without mark holds the board's Chinese texts (1252 would move it to UTF-8
# with its mark).
set -u
export LANG=zh_CN.UTF-8
unset LC_ALL LC_CTYPE
here=$(cd "$(dirname "$0")" && pwd)
exe=$1
shift
source "$here/wine_prefix.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qtest-wine.XXXXXX")
trap 'wine_stop; rm -rf "$scratch"' EXIT
wine_private_prefix "$scratch"
log="$scratch/log.txt"
windows_path() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }
"$WINE" cmd /c "set QT_QPA_PLATFORM=offscreen&& $(windows_path "$exe") -o $(windows_path "$log"),txt $*" </dev/null
status=$?
if [ -f "$log" ]; then
    cat "$log"
else
    echo "FAIL: $(basename "$exe") wrote no log (exit $status)"
    [ "$status" -eq 0 ] && status=1
fi
exit "$status"
