#!/usr/bin/env bash
# Takes docs/remote-window.png: the remote window (远程控制) of the real
# board with the switch on, opened from the context menu on a virtual
# display, from a private HOME. BUILD_DIR as in run.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/common.sh
[ -x "$BUILD_DIR/app/scoreboard" ] || configure
build scoreboard
board="$(cd "$BUILD_DIR/app" && pwd)/scoreboard"
out="$(pwd)/docs/remote-window.png"
home=$(mktemp -d /tmp/scoreboard-remote-shot.XXXXXX)
xvfb_pid=""
board_pid=""
cleanup() {
    [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null || true
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT

mkdir -p "$home/Documents"
printf '[SYS]\r\nname1=Alice\r\nname2=Bob\r\n\r\n[Remote]\r\nEnabled=1\r\nPort=24680\r\nPin=482913\r\n' \
    >"$home/Documents/config.ini"
Xvfb -displayfd 5 -screen 0 1280x900x24 -nolisten tcp 5>"$home/display" 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$home/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$home/display")"
HOME="$home" XDG_CONFIG_HOME="$home/.config" DISPLAY=$display QT_QPA_PLATFORM=xcb "$board" \
    >"$home/board.log" 2>&1 &
board_pid=$!
window=$(DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --pid "$board_pid" 2>/dev/null | head -n 1)
sleep 1.5
# The menu by a right click, then 远程: one up from the last entry, 退出.
DISPLAY=$display xdotool mousemove --window "$window" 640 360 click 3
sleep 0.5
DISPLAY=$display xdotool key Up Up Return
sleep 1.5
remote=$(DISPLAY=$display xdotool search --onlyvisible --name '远程控制' | head -n 1)
[ -n "$remote" ] || { echo "FAILED: the remote window did not open"; exit 1; }
DISPLAY=$display import -window "$remote" "$out"
echo "==> $out"
