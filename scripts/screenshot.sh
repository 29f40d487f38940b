#!/usr/bin/env bash
# Takes docs/board.png: the real board at 1280x720 on a virtual display,
# showing a best-of-five match after two games, from a private HOME so the
# user's own config.ini is never touched. BUILD_DIR as in run.sh.
# With --wine: the same board from the Windows build (scoreboard.exe under
# Wine, in a Wine prefix of its own, WIN_BUILD_DIR as in test-windows.sh)
# into docs/board-wine.png, and both side by side into
# docs/board-linux-wine.png.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh

wine_shot=0
[ "${1:-}" = --wine ] && wine_shot=1

install_packages
if [ "$wine_shot" = 1 ]; then
    BUILD_DIR=${WIN_BUILD_DIR:-build-windows}
    [ -f "$BUILD_DIR/build.ninja" ] || windows_configure
    build scoreboard
    board="$(cd "$BUILD_DIR" && pwd)/scoreboard.exe"
    out="$(pwd)/docs/board-wine.png"
else
    if [ ! -x "$BUILD_DIR/app/scoreboard" ]; then
        configure
    fi
    # Always bring the program up to date; a built one makes this quick.
    build scoreboard
    board="$(cd "$BUILD_DIR/app" && pwd)/scoreboard"
    out="$(pwd)/docs/board.png"
fi
mkdir -p docs

home=$(mktemp -d /tmp/scoreboard-shot.XXXXXX)
xvfb_pid=""
board_pid=""
cleanup() {
    [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null || true
    [ "$wine_shot" = 1 ] && WINEPREFIX="$home/prefix" /usr/lib/wine/wineserver -k 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

# Colours are ARGB written as signed 32-bit integers, as the board stores them.
argb() { echo $(($1 - (1 << 32))); }

mkdir -p "$home/Documents" "$home/.config" "$home/runtime"
chmod 700 "$home/runtime"
# Game 3 of a best-of-five: A took game 1 11-7, B took game 2 11-9.
printf '%s\r\n' \
    '[SYS]' \
    'mode=1' \
    'fqqat1=1' \
    'name1=王明' \
    'name2=李华' \
    'Term1=红星俱乐部' \
    'Term2=蓝天俱乐部' \
    'MatchName=2024 市俱乐部联赛 男子单打' \
    'PauseSeconds=60' \
    'RestSeconds=60' \
    "Color=$(argb 0xFF0B1E3A)" \
    "Color_Font=$(argb 0xFFFFFFFF)" \
    "Color_Term=$(argb 0xFFFFD700)" \
    "Color_Person=$(argb 0xFFFFFFFF)" \
    "Color_BJ=$(argb 0xFFFFA500)" \
    "Color_Score=$(argb 0xFFFFFFFF)" \
    "Color_fqq=$(argb 0xFFFFFF00)" \
    "Color_Win=$(argb 0xFF008000)" \
    "Color_B_J=$(argb 0xFF4682B4)" \
    "Color_Line=$(argb 0xFF00FFFF)" \
    "Color_L=$(argb 0xFF87CEEB)" \
    'cur_Game=3' \
    'Score1=0' \
    'Score2=0' \
    'Score_Game1A=11' \
    'Score_Game1B=7' \
    'Score_Game2A=9' \
    'Score_Game2B=11' \
    'Pause1=0' \
    'Pause2=1' \
    '' >"$home/Documents/config.ini"
if [ "$wine_shot" = 1 ]; then
    # The board under Wine runs on a Chinese PC (code page 936), which keeps
    # a file without byte-order mark in GBK, not UTF-8.
    iconv -f UTF-8 -t GBK "$home/Documents/config.ini" >"$home/config.936"
    mv "$home/config.936" "$home/Documents/config.ini"
fi

display=""
for n in $(seq 91 120); do
    if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then
        display=":$n"
        break
    fi
done
[ -n "$display" ] || { echo "FAILED: no free X display number"; exit 1; }

echo "==> Starting a virtual display $display (1280x720)"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >"$home/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
    DISPLAY=$display xdpyinfo >/dev/null 2>&1 && break
    sleep 0.2
done
DISPLAY=$display xdpyinfo >/dev/null 2>&1 || { cat "$home/xvfb.log"; echo "FAILED: Xvfb did not start"; exit 1; }

echo "==> Starting the board"
if [ "$wine_shot" = 1 ]; then
    # A fresh prefix links its Documents to $HOME/Documents: the file above.
    export WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml=
    HOME=$home WINEPREFIX=$home/prefix DISPLAY=$display /usr/lib/wine/wine64 wineboot --init \
        >"$home/wineboot.log" 2>&1
    HOME=$home WINEPREFIX=$home/prefix LANG=zh_CN.UTF-8 DISPLAY=$display \
        /usr/lib/wine/wine64 "$board" >"$home/board.log" 2>&1 &
else
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home/runtime \
        DISPLAY=$display QT_QPA_PLATFORM=xcb \
        "$board" >"$home/board.log" 2>&1 &
fi
board_pid=$!

# Wait until the board's window is mapped, then give it time to paint.
if [ "$wine_shot" = 1 ]; then
    window=$(DISPLAY=$display timeout 30 xdotool search --sync --onlyvisible --classname '^scoreboard\.exe$' 2>/dev/null | head -n 1) || true
else
    window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$board_pid" 2>/dev/null | head -n 1) || true
fi
if [ -z "$window" ]; then
    cat "$home/board.log"
    echo "FAILED: the board showed no window within 20 s"
    exit 1
fi
sleep 2
# Play a few points of game 3 with the operator's shortcuts: 5-3 to A.
DISPLAY=$display xdotool windowfocus --sync "$window"
DISPLAY=$display xdotool key --delay 100 ctrl+a ctrl+b ctrl+a ctrl+a ctrl+b ctrl+a ctrl+b ctrl+a
sleep 2
kill -0 "$board_pid" 2>/dev/null || { cat "$home/board.log"; echo "FAILED: the board exited"; exit 1; }

echo "==> Taking the screenshot"
DISPLAY=$display import -window root "$out"
echo "==> Saved $out ($(identify -format '%wx%h' "$out"))"
if [ "$wine_shot" = 1 ] && [ -f docs/board.png ]; then
    # Linux on the left, Wine on the right, a gap between.
    convert docs/board.png -background white -splice 16x0+1280+0 "$out" +append docs/board-linux-wine.png
    echo "==> Saved docs/board-linux-wine.png"
fi
