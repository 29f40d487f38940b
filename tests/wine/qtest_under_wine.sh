#!/usr/bin/env bash
# Runs one Qt Test program under Wine, on Qt's offscreen platform, in a Wine
# prefix and home of its own, and prints its log for ctest.
#   qtest_under_wine.sh <test.exe> [Qt Test arguments...]
# Two things of Wine's shape how: Wine hands no QT_* variable to a Windows
# program, so the platform is set by cmd inside Wine; and a program without
# a console window sends Qt Test's plain log to the debugger, not to
# stdout, so the log is written to a file and printed from there. And Qt's
# offscreen platform on Windows knows no system fonts: it reads the one
# folder QT_QPA_FONTDIR names (else <Qt>/lib/fonts, which does not exist) and
# without it draws every glyph as an empty box of one width. The folder gets
# the fonts this machine's fontconfig picks for Latin and for Chinese text,
# the fonts the same tests use on Linux.
# The tests run on a Chinese PC, as the board's clubs have, unless WINE_LANG
# names another locale: Wine takes the ANSI code page from the locale, and
# zh_CN gives 936, in which a file without mark holds the board's Chinese
# texts (en_US gives 1252, which would move it to UTF-8 with its mark).
set -u
export LANG=${WINE_LANG:-zh_CN.UTF-8}
unset LC_ALL LC_CTYPE
here=$(cd "$(dirname "$0")" && pwd)
exe=$1
shift
source "$here/wine_prefix.sh"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/qtest-wine.XXXXXX")
trap 'wine_stop; rm -rf "$scratch"' EXIT
wine_private_prefix "$scratch"
log="$scratch/log.txt"
fonts="$scratch/fonts"
mkdir -p "$fonts"
for pattern in sans-serif sans-serif:bold sans-serif:lang=zh-cn; do
    file=$(fc-match -f '%{file}' "$pattern") && ln -sf "$file" "$fonts/"
done
windows_path() { local p; p=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); echo "Z:${p//\//\\}"; }
"$WINE" cmd /c "set QT_QPA_PLATFORM=offscreen&& set QT_QPA_FONTDIR=$(windows_path "$fonts")&& $(windows_path "$exe") -o $(windows_path "$log"),txt $*" </dev/null
status=$?
if [ -f "$log" ]; then
    cat "$log"
else
    echo "FAIL: $(basename "$exe") wrote no log (exit $status)"
    [ "$status" -eq 0 ] && status=1
fi
exit "$status"
