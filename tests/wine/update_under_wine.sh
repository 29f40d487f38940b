#!/usr/bin/env bash
# An update over a running board, under Wine, in a prefix of its own: the
# board is installed and started, game 1 is won and saved and game 2 has a
# point, then the installer runs again. One case per run:
#
#   interactive  the installer asks first: Cancel leaves the board and the
#                old program as they were; OK ends the board (as a log-out
#                does, without its quit question), the wizard installs, and
#                its last page starts the new board
#   silent       /S ends the board unasked and installs
#   uninstall    the silent uninstaller ends the board the same way first
#   stuck        /S over a board that answers nothing (its process stopped):
#                the installer gives up with exit code 2 and says why on the
#                standard error, before it has touched a file
#
# Each case (but "stuck") then checks that the old program was replaced (or
# removed), that
# config.ini still holds game 1 and game 2's number, and that the board
# starts again. Runs inside tests/x11/session.sh.
#
# Usage: update_under_wine.sh CASE PACKAGE_DIR
set -uo pipefail

case_name=${1:?usage: update_under_wine.sh CASE PACKAGE_DIR}
packages=${2:?usage: update_under_wine.sh CASE PACKAGE_DIR}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

source "$here/wine_case.sh"
wine_case_scratch scoreboard-update

installers=("$packages"/scoreboard-*-win64.exe)
if [ ${#installers[@]} -ne 1 ] || [ ! -f "${installers[0]}" ]; then
    echo "FAIL: expected one scoreboard-*-win64.exe in $packages"
    exit 1
fi
installer=${installers[0]}
export LANG=zh_CN.UTF-8
wine_private_prefix "$scratch"
programs="$WINEPREFIX/drive_c/Program Files/Scoreboard"
installed_exe="$programs/scoreboard.exe"
config="$WINE_DOCUMENTS/config.ini"

screen_w=${SESSION_SCREEN%%x*}
rest=${SESSION_SCREEN#*x}
screen_h=${rest%%+*}

# wait_for <seconds> <probe...>: polls the probe every 100 ms.
wait_for() {
    local seconds=$1 n
    shift
    for ((n = 0; n < seconds * 10; n++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# The board: the installed program's window as large as the screen.
board_window() {
    local w
    for w in $(xdotool search --onlyvisible --classname '^scoreboard\.exe$' 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
        if [ "${WIDTH:-0}" -eq "$screen_w" ] && [ "${HEIGHT:-0}" -eq "$screen_h" ]; then
            echo "$w"
            return 0
        fi
    done
    return 1
}
no_board() { ! board_window >/dev/null; }
# The installer's and uninstaller's windows (Wine names the X class after the exe).
setup_window() {
    xdotool search --onlyvisible --classname '^(scoreboard-.*-win64|uninstall|au_)\.exe$' 2>/dev/null |
        head -n 1 | grep .
}
running() { kill -0 "$1" 2>/dev/null; }
ended() { ! kill -0 "$1" 2>/dev/null; }
has_line() { tr -d '\r' <"$config" | grep -qxF "$1"; }

board_pid=""
start_board() {
    "$WINE" 'C:\Program Files\Scoreboard\scoreboard.exe' >>"$scratch/board.log" 2>&1 &
    board_pid=$!
    if ! wait_for 30 board_window >/dev/null; then
        tail -n 20 "$scratch/board.log"
        fail "the installed board showed no window within 30 s"
        exit 1
    fi
    sleep 1.5
}
keys() {
    local w
    w=$(board_window)
    xdotool windowactivate --sync "$w" 2>/dev/null || xdotool windowfocus --sync "$w"
    xdotool key --delay 120 "$@"
    sleep 0.8
}

# --- an installed board in game 2 of a match --------------------------------
printf '[SYS]\r\nRestSeconds=1\r\n' >"$config"
timeout 120 "$WINE" "$installer" /S >"$scratch/install.log" 2>&1
status=$?
"$WINESERVER" -w
[ "$status" = 0 ] && [ -f "$installed_exe" ] || {
    cat "$scratch/install.log"
    echo "FAIL: the first install (exit $status) left no $installed_exe"
    exit 1
}
# The installed program, told apart from the new one by bytes at its end,
# which Windows ignores.
cp "$installed_exe" "$scratch/new.exe"
printf 'an older build' >>"$installed_exe"
cp "$installed_exe" "$scratch/old.exe"

start_board
keys ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+j
sleep 2
keys ctrl+b
saved="cur_Game=2 Score_Game1A=11 Score_Game1B=0"
for line in $saved; do
    has_line "$line" || fail "before the update, config.ini lacks $line"
done
cp "$config" "$scratch/config.before"

# --- the update ----------------------------------------------------------------
started=$(date +%s%3N)
case $case_name in
interactive)
    # Cancel (the default button) leaves everything as it was.
    "$WINE" "$installer" >"$scratch/setup.log" 2>&1 &
    setup=$!
    wait_for 30 setup_window >/dev/null || fail "the installer asked nothing"
    sleep 1
    xdotool key Return
    if wait_for 10 ended "$setup"; then
        wait "$setup"
        status=$?
        [ "$status" = 1 ] && ok "Cancel ends the installer with exit code 1" ||
            fail "Cancel ended the installer with exit code $status"
    else
        fail "the installer still runs after Cancel"
    fi
    running "$board_pid" && ok "Cancel keeps the board running" || fail "Cancel ended the board"
    cmp -s "$installed_exe" "$scratch/old.exe" && ok "Cancel leaves the old program" ||
        fail "Cancel changed the installed program"

    # OK ends the board, then the wizard: welcome, folder, copying, finish.
    "$WINE" "$installer" >"$scratch/setup.log" 2>&1 &
    setup=$!
    wait_for 30 setup_window >/dev/null || fail "the installer asked nothing the second time"
    sleep 1
    xdotool key shift+Tab Return
    wait_for 15 ended "$board_pid" && ok "OK ends the board" || fail "OK did not end the board"
    ! board_window >/dev/null || fail "the board's window stayed after OK"
    sleep 2
    xdotool key Return # welcome: 下一步
    sleep 1.5
    xdotool key Return # folder: 安装
    # Finish page: 完成 with 运行 ticked starts the new board.
    sleep 6
    xdotool key Return
    wait_for 30 ended "$setup" || fail "the wizard did not end"
    wait "$setup"
    status=$?
    ;;
silent)
    timeout 120 "$WINE" "$installer" /S >"$scratch/setup.log" 2>&1
    status=$?
    ;;
stuck)
    kill -STOP "$board_pid"
    timeout 120 "$WINE" "$installer" /S >"$scratch/setup.log" 2>"$scratch/setup.err"
    status=$?
    kill -CONT "$board_pid"
    [ "$status" = 2 ] && ok "the installer gave up with exit code 2 after $(($(date +%s%3N) - started)) ms" ||
        fail "over a stuck board the installer exited $status"
    grep -q . "$scratch/setup.err" && ok "it said why: $(iconv -f GBK -t UTF-8 "$scratch/setup.err")" ||
        fail "it said nothing on the standard error"
    cmp -s "$installed_exe" "$scratch/old.exe" && ok "the old program is untouched" ||
        fail "the installed program was changed"
    [ -f "$programs/Uninstall.exe" ] || fail "the uninstaller is gone"
    cmp -s "$config" "$scratch/config.before" && ok "config.ini is unchanged" || fail "config.ini changed"
    running "$board_pid" && ok "the board still runs" || fail "the board ended"
    [ "$failures" -gt 0 ] && { echo "FAILED: $case_name ($failures)"; exit 1; }
    echo "PASSED: $case_name"
    exit 0
    ;;
uninstall)
    # Wine quotes the _?= argument (it holds spaces), which NSIS then does
    # not take: the uninstaller runs from a copy in Temp, and its exit code
    # is the starter's. It has done its work when every Windows process of
    # the prefix has ended, the board's included.
    timeout 120 "$WINE" 'C:\Program Files\Scoreboard\Uninstall.exe' /S '_?=C:\Program Files\Scoreboard' \
        >"$scratch/setup.log" 2>&1
    status=$?
    timeout 60 "$WINESERVER" -w || fail "the uninstaller or the board still runs after 60 s"
    ;;
*)
    echo "unknown case: $case_name"
    exit 2
    ;;
esac
ms=$(($(date +%s%3N) - started))
[ "$status" = 0 ] && ok "$case_name: the setup exited 0 after $ms ms" ||
    fail "$case_name: the setup exited $status: $(cat "$scratch/setup.log")"
ended "$board_pid" && ok "the old board has ended" || fail "the old board still runs"

# --- what is left ---------------------------------------------------------------
if [ "$case_name" = uninstall ]; then
    [ ! -e "$installed_exe" ] && ok "scoreboard.exe is removed" || fail "scoreboard.exe is still installed"
else
    cmp -s "$installed_exe" "$scratch/new.exe" && ok "the new scoreboard.exe is in place" ||
        fail "the installed scoreboard.exe is not the new one"
fi
if cmp -s "$config" "$scratch/config.before"; then
    ok "config.ini is unchanged: $saved"
else
    fail "config.ini changed: $(tr -d '\r' <"$config" | tr '\n' ' ')"
fi

if [ "$case_name" = uninstall ]; then
    :
elif [ "$case_name" = interactive ]; then
    wait_for 30 board_window >/dev/null && ok "the finish page started the new board" ||
        fail "the finish page started no board"
else
    start_board
    ok "the new board starts"
fi
if [ "$failures" -gt 0 ]; then
    echo "FAILED: $case_name ($failures)"
    exit 1
fi
echo "PASSED: $case_name"
