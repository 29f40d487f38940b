#!/usr/bin/env bash
# scoreboard.exe under Wine, driven with real input (xdotool) on the X
# server of tests/x11/session.sh, in a Wine prefix and home of its own.
# One case of the table per run, so ctest reports each:
#
#   startup       the board covers the screen, full screen
#   keys          Ctrl+A, Ctrl+Shift+B at 0, Ctrl+J and the rest countdown,
#                 Ctrl+Alt+Z and side A's time-out countdown
#   t_click       a click on side A's "T": the countdown, and the file
#   settings_936  menu, settings, OK under LANG=zh_CN.UTF-8: config.ini in
#                 code page 936, CR LF
#   settings_1252 the same under LANG=en_US.UTF-8 with a name holding ’,
#                 code page 1252
#   notepad_file  a config.ini Notepad saved (UTF-8 without mark, CR LF)
#                 under LANG=zh_CN.UTF-8: its names shown as from a marked
#                 file, a Chinese match name typed in the settings, OK, and
#                 after a restart the same board, the file still UTF-8
#                 without mark
#   restart       the board comes back in the same game
#   second_start  a second start brings the first board in front of another
#                 program and exits 0
#   alt_f4        Alt+F4 asks before the board ends
#   menu_keys     the Menu key and Shift+F10 open the context menu, whose
#                 first entry then scores side A's point
#
# Usage: board_under_wine.sh CASE SCOREBOARD_EXE
set -uo pipefail

case_name=${1:?usage: board_under_wine.sh CASE SCOREBOARD_EXE}
exe=${2:?usage: board_under_wine.sh CASE SCOREBOARD_EXE}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

source "$here/wine_case.sh"
wine_case_scratch scoreboard-wine
wine_private_prefix "$scratch"

screen_w=${SESSION_SCREEN%%x*}
rest=${SESSION_SCREEN#*x}
screen_h=${rest%%+*}

# --- the board process and its windows -------------------------------------
board_pid=""
start_board() {
    "$WINE" "$exe" >>"$scratch/board.log" 2>&1 &
    board_pid=$!
    board=""
    board=$(wait_window 30 visible_board) || {
        tail -n 20 "$scratch/board.log"
        fail "the board showed no window within 30 s"
        exit 1
    }
    # Full screen and painted: give Wine a moment after mapping.
    sleep 1.5
}

# Windows of the program that are mapped, one id per line. Wine names the X
# windows' class after the exe.
visible_windows() { xdotool search --onlyvisible --classname '^scoreboard\.exe$' 2>/dev/null; }

# Windows are told apart by their size, not their titles: the board is the
# first window, as large as the screen; the countdown is the other window
# that large; the settings dialog and the message boxes are smaller.
full_screen() {
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)"
    [ "${WIDTH:-0}" -eq "$screen_w" ] && [ "${HEIGHT:-0}" -eq "$screen_h" ]
}

# The board: at start-up, the program's one mapped window, as large as the
# screen; later, that same window while it is mapped.
board=""
visible_board() {
    local w
    for w in $(visible_windows); do
        if [ -n "$board" ]; then
            [ "$w" = "$board" ] && { echo "$w"; return 0; }
        elif full_screen "$w"; then
            echo "$w"
            return 0
        fi
    done
    return 1
}

# The top of the window manager's stacking order, and whether it is the board.
top_window() {
    local ids
    ids=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr -d ' ' | tr ',' '\n' | tail -n 1)
    [ -n "$ids" ] && printf '%d\n' "$ids"
}
board_in_front() { [ "$(top_window)" = "$board" ]; }

countdown_visible() {
    local w
    for w in $(visible_windows); do
        [ "$w" != "$board" ] && full_screen "$w" && return 0
    done
    return 1
}

# A mapped window of the program smaller than the screen (a dialog, a box).
small_window() {
    local w
    for w in $(visible_windows); do
        full_screen "$w" || { echo "$w"; return 0; }
    done
    return 1
}

# wait_window <seconds> <probe>: polls the probe every 50 ms; prints its output.
wait_window() {
    local seconds=$1 probe=$2 n
    for ((n = 0; n < seconds * 20; n++)); do
        if "$probe"; then
            return 0
        fi
        sleep 0.05
    done
    return 1
}

now_ms() { date +%s%3N; }

# countdown_seen_for <max seconds>: waits for the countdown window to show
# and to go; prints how long it was seen, in ms.
countdown_seen_for() {
    local max=$1 shown gone
    wait_window 5 countdown_visible || { echo "never"; return 1; }
    shown=$(now_ms)
    local n
    for ((n = 0; n < max * 50; n++)); do
        countdown_visible || break
        sleep 0.02
    done
    gone=$(now_ms)
    countdown_visible && { echo "still"; return 1; }
    echo $((gone - shown))
}

# expect_countdown <what> <seconds>: the countdown is seen for the
# configured seconds, give or take the time a frame and a poll take.
expect_countdown() {
    local what=$1 seconds=$2 ms
    ms=$(countdown_seen_for $((seconds + 6)))
    if [[ ! "$ms" =~ ^[0-9]+$ ]]; then
        fail "$what: the countdown window was $ms"
    elif [ "$ms" -lt $((seconds * 1000 - 400)) ] || [ "$ms" -gt $((seconds * 1000 + 700)) ]; then
        fail "$what: the countdown of $seconds s was seen for $ms ms"
    else
        ok "$what: the countdown of $seconds s was seen for $ms ms"
    fi
}

keys() {
    xdotool windowactivate --sync "$board" 2>/dev/null || xdotool windowfocus --sync "$board"
    xdotool key --delay 120 "$@"
    sleep 0.8
}

shot() { import -window root "$scratch/$1.png"; }
# Pixels that differ between two screenshots by more than a fifth: the same
# board drawn twice can differ in the shades of a glyph's edge.
differ() { compare -metric AE -fuzz 20% "$scratch/$1.png" "$scratch/$2.png" null: 2>&1 | cut -d' ' -f1; }

config() { echo "$WINE_DOCUMENTS/config.ini"; }
# A config.ini before the first start, as bytes given to printf.
write_config() { printf "$@" >"$(config)"; }
has_line() { tr -d '\r' <"$(config)" | grep -qxF "$1"; }

# The board's own exit status, once its process ends, in $exit_status
# ("running" when it did not end within the seconds given).
exit_status=""
wait_exit() {
    local seconds=$1 n
    for ((n = 0; n < seconds * 10; n++)); do
        kill -0 "$board_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$board_pid" 2>/dev/null; then
        exit_status=running
        return 1
    fi
    exit_status=0
    wait "$board_pid" || exit_status=$?
}

# Every line of the file ends in CR LF; no byte-order mark.
check_crlf() {
    local file
    file=$(config)
    if [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
        fail "config.ini starts with a UTF-8 byte-order mark"
    fi
    local lf crlf
    lf=$(tr -cd '\n' <"$file" | wc -c)
    crlf=$(grep -c $'\r$' "$file")
    if [ "$lf" -gt 0 ] && [ "$lf" -eq "$crlf" ]; then
        ok "config.ini: $lf lines, each ending in CR LF"
    else
        fail "config.ini: $lf line ends, $crlf of them CR LF"
    fi
}

# Right click on side A's points, the menu's "设置" (the ninth entry), then
# a click on the dialog's OK ("确定", at the same place in the dialog on
# every platform: the dialog has a fixed size).
settings_ok() {
    xdotool mousemove $((screen_w / 4)) $((screen_h * 55 / 100)) click 3
    sleep 1
    xdotool key --delay 80 Down Down Down Down Down Down Down Down Down Return
    local dialog
    if ! dialog=$(wait_window 5 small_window); then
        fail "the menu's settings entry showed no settings dialog"
        return 1
    fi
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$dialog")"
    ok "the settings dialog is shown (${WIDTH}x${HEIGHT})"
    # OK's centre: 182 of 698 across, 441 of 480 down.
    xdotool mousemove $((X + WIDTH * 182 / 698)) $((Y + HEIGHT * 441 / 480)) click 1
    sleep 1.5
    if small_window >/dev/null; then
        fail "the settings dialog is still shown after a click on OK"
        return 1
    fi
}

# --- the cases ---------------------------------------------------------------
case $case_name in
startup)
    export LANG=zh_CN.UTF-8
    start_board
    # Wine may map a new X window as the board goes full screen: the checks
    # are of the window it shows once settled, found afresh.
    held_full_screen() {
        board=""
        board=$(visible_board) &&
            xprop -id "$board" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN
    }
    wait_window 10 held_full_screen
    eval "$(xdotool getwindowgeometry --shell "$board")"
    if [ "$X" -eq 0 ] && [ "$Y" -eq 0 ] && [ "$WIDTH" -eq "$screen_w" ] && [ "$HEIGHT" -eq "$screen_h" ]; then
        ok "the board covers the screen (${WIDTH}x${HEIGHT}+$X+$Y)"
    else
        fail "the board is ${WIDTH}x${HEIGHT}+$X+$Y on a ${screen_w}x${screen_h} screen"
    fi
    if xprop -id "$board" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; then
        ok "the window manager holds the board full screen"
    else
        fail "the board is not full screen: $(xprop -id "$board" _NET_WM_STATE)"
    fi
    [ "$(visible_windows | wc -l)" -eq 1 ] || fail "more than the board is shown at start-up"
    ;;

keys)
    export LANG=zh_CN.UTF-8
    write_config '[SYS]\r\nRestSeconds=2\r\nPauseSeconds=3\r\n'
    start_board
    shot start
    keys ctrl+a
    shot a1
    [ "$(differ start a1)" -gt 0 ] && ok "Ctrl+A changes the board" || fail "Ctrl+A left the board as it was"
    keys ctrl+shift+b
    shot b0
    [ "$(differ a1 b0)" -eq 0 ] && ok "Ctrl+Shift+B at 0 changes nothing" ||
        fail "Ctrl+Shift+B at 0 changed $(differ a1 b0) pixels"
    # Ten more points: 11-0 decides the game.
    keys ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a
    xdotool key ctrl+j
    expect_countdown "Ctrl+J's rest" 2
    for line in cur_Game=2 Score_Game1A=11 Score_Game1B=0; do
        has_line "$line" && ok "config.ini holds $line" || fail "config.ini lacks $line"
    done
    xdotool key ctrl+alt+z
    expect_countdown "Ctrl+Alt+Z's time-out" 3
    ;;

t_click)
    export LANG=zh_CN.UTF-8
    start_board
    shot before
    # Side A's "T" sits at the left end of the points row's upper part.
    xdotool mousemove $((screen_w * 55 / 1000)) $((screen_h * 396 / 1000)) click 1
    if wait_window 5 countdown_visible; then
        ok "the T click shows the time-out countdown"
        sleep 1
        # A click on the countdown's number ends it at once.
        xdotool mousemove $((screen_w / 2)) $((screen_h * 57 / 100)) click 1
        clicked=$(now_ms)
        for ((n = 0; n < 150; n++)); do countdown_visible || break; sleep 0.02; done
        ms=$(($(now_ms) - clicked))
        if countdown_visible; then
            fail "the countdown stayed 3 s after a click on its number"
        elif [ "$ms" -gt 700 ]; then
            fail "the countdown went $ms ms after a click on its number"
        else
            ok "the countdown went $ms ms after a click on its number"
        fi
    else
        fail "the T click showed no countdown"
    fi
    expected=$(printf '[SYS]\r\nPause1=1\r\n\r\n' | od -An -tx1)
    if [ "$(od -An -tx1 <"$(config)")" = "$expected" ]; then
        ok "config.ini holds exactly [SYS], Pause1=1 and an empty line, CR LF"
    else
        fail "config.ini after the T click: $(od -c <"$(config)" | head -n 5)"
    fi
    shot after
    [ "$(differ before after)" -gt 0 ] && ok "the T is gone from the board" || fail "the board did not change"
    ;;

settings_936)
    export LANG=zh_CN.UTF-8
    start_board
    settings_ok
    # 选手1 in code page 936 (GBK): D1 A1 CA D6 31.
    if grep -q $'name1=\xd1\xa1\xca\xd6\x31\r' "$(config)"; then
        ok "name1=选手1 is written in code page 936 (D1 A1 CA D6 31)"
    else
        fail "config.ini lacks name1=选手1 in code page 936: $(grep -a name1 "$(config)" | od -An -tx1)"
    fi
    check_crlf
    ;;

settings_1252)
    export LANG=en_US.UTF-8
    # A file from this PC: no mark, code page 1252, ’ is 92. Every text
    # the dialog writes is Western, so the file stays in the code page.
    write_config '[SYS]\r\nname1=O\x92Brien\r\nname2=Smith\r\nTerm1=North\r\nTerm2=South\r\nMatchName=Open\r\n'
    start_board
    settings_ok
    if grep -q $'name1=O\x92Brien\r' "$(config)"; then
        ok "name1=O’Brien is written back in code page 1252 (’ is 92)"
    else
        fail "config.ini lacks name1=O’Brien in code page 1252: $(grep -a name1 "$(config)" | od -An -tx1)"
    fi
    check_crlf
    ;;

notepad_file)
    export LANG=zh_CN.UTF-8
    names='name1=张三丰\r\nname2=李小龙\r\nTerm1=北京队\r\nTerm2=上海队\r\nMatchName=决赛\r\nmode=2\r\n'
    # The same names with a mark, which no code page can take for another
    # encoding: the board as it must look.
    write_config "\xef\xbb\xbf[SYS]\r\n$names"
    start_board
    shot marked
    keys alt+F4
    sleep 1
    xdotool key Return
    wait_exit 10
    write_config "[SYS]\r\n$names"
    # Keys for 王 and 者 in place of Q and W, before the board starts: Wine
    # reads the keyboard's mapping once, so the spare code xdotool would
    # map for each character on the fly gives the first one twice.
    xmodmap -e "keycode 24 = U738B" -e "keycode 25 = U8005"
    start_board
    shot notepad
    [ "$(differ marked notepad)" -eq 0 ] && ok "the Notepad file's names show as the marked file's" ||
        fail "the Notepad file's board differs from the marked file's in $(differ marked notepad) pixels"
    # Settings: the match name's box is the seventh stop of Tab.
    xdotool mousemove $((screen_w / 4)) $((screen_h * 55 / 100)) click 3
    sleep 1
    xdotool key --delay 80 Down Down Down Down Down Down Down Down Down Return
    if dialog=$(wait_window 5 small_window); then
        sleep 1
        xdotool key --delay 80 Tab Tab Tab Tab Tab Tab ctrl+a
        xdotool key --delay 200 U738B U8005
        sleep 0.5
        eval "$(xdotool getwindowgeometry --shell "$dialog")"
        xdotool mousemove $((X + WIDTH * 182 / 698)) $((Y + HEIGHT * 441 / 480)) click 1
        sleep 1.5
        small_window >/dev/null && fail "the settings dialog is still shown after a click on OK"
    else
        fail "the menu's settings entry showed no settings dialog"
    fi
    shot saved
    for line in name1=张三丰 name2=李小龙 Term1=北京队 Term2=上海队 MatchName=王者; do
        has_line "$line" && ok "config.ini holds $line in UTF-8" ||
            fail "config.ini lacks $line in UTF-8: $(grep -a "^${line%%=*}=" "$(config)" | od -An -c | head -n 2)"
    done
    check_crlf
    keys alt+F4
    sleep 1
    xdotool key Return
    wait_exit 10
    start_board
    shot again
    [ "$(differ saved again)" -eq 0 ] && ok "the restarted board shows the names saved" ||
        fail "the restarted board differs from the saved one in $(differ saved again) pixels"
    ;;

restart)
    export LANG=zh_CN.UTF-8
    write_config '[SYS]\r\nRestSeconds=1\r\n'
    start_board
    keys ctrl+a ctrl+b ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+a ctrl+j
    wait_window 5 countdown_visible
    for ((n = 0; n < 100; n++)); do countdown_visible || break; sleep 0.05; done
    shot game2
    keys alt+F4
    sleep 1
    xdotool key Return
    wait_exit 10
    [ "$exit_status" = 0 ] && ok "the board ended with status 0" || fail "the board's exit: $exit_status"
    start_board
    shot again
    [ "$(differ game2 again)" -eq 0 ] && ok "the restarted board is the board of game 2 at 0-0" ||
        fail "the restarted board differs from game 2 at 0-0 in $(differ game2 again) pixels"
    ;;

second_start)
    # Another Windows program is in front, covering the board and holding
    # the keyboard, as a browser would on a club's PC. (Minimising the board
    # instead shows nothing of Windows: the board has no minimise button, so
    # Windows offers the operator no way to minimise it, and Wine ignores a
    # window manager's iconify of such a window; the X window stays iconic
    # while Windows still counts it shown.)
    export LANG=zh_CN.UTF-8
    start_board
    shot board
    "$WINE" notepad >>"$scratch/other.log" 2>&1 &
    other_window() { xdotool search --onlyvisible --classname '^notepad\.exe$' 2>/dev/null | head -n 1; }
    if ! other=$(wait_window 30 other_window); then
        fail "notepad showed no window"
        exit 1
    fi
    xdotool windowsize --sync "$other" "$screen_w" "$screen_h" windowactivate --sync "$other"
    sleep 1
    [ "$(top_window)" = "$other" ] || fail "notepad is not in front of the board for the test"
    started=$(now_ms)
    timeout 30 "$WINE" "$exe" >>"$scratch/second.log" 2>&1
    status=$?
    [ "$status" = 0 ] && ok "the second start exited 0 after $(($(now_ms) - started)) ms" ||
        fail "the second start exited $status"
    if wait_window 5 board_in_front; then
        ok "the first board is in front again"
    else
        fail "the first board did not come to the front (top: $(top_window), board: $board)"
    fi
    sleep 0.5
    shot front
    [ "$(differ board front)" -eq 0 ] && ok "the screen shows the board as it was" ||
        fail "the screen differs from the board in $(differ board front) pixels"
    # Which window has the keyboard is not checked here: Wine 8's X driver
    # gives the X focus only to windows the window manager does not manage,
    # so the board's SetForegroundWindow, granted on Windows, moves Wine's
    # foreground but not the window manager's.
    [ "$(visible_windows | wc -l)" -eq 1 ] || fail "the second start left a window"
    kill -0 "$board_pid" 2>/dev/null || fail "the first board ended"
    ;;

alt_f4)
    export LANG=zh_CN.UTF-8
    start_board
    keys alt+F4
    sleep 0.5
    if [ "$(visible_windows | wc -l)" -eq 2 ]; then
        ok "Alt+F4 shows a question"
    else
        fail "Alt+F4 showed $(($(visible_windows | wc -l) - 1)) windows besides the board"
    fi
    xdotool key Escape
    sleep 1
    kill -0 "$board_pid" 2>/dev/null && ok "Escape keeps the board" || fail "the board ended on Escape"
    [ "$(visible_windows | wc -l)" -eq 1 ] || fail "the question stayed after Escape"
    keys alt+F4
    sleep 0.5
    xdotool key Return
    wait_exit 10
    [ "$exit_status" = 0 ] && ok "Alt+F4 and OK end the board with status 0" ||
        fail "after Alt+F4 and OK: $exit_status"
    ;;

menu_keys)
    export LANG=zh_CN.UTF-8
    start_board
    for combo in Menu shift+F10; do
        shot before
        keys "$combo"
        if wait_window 5 small_window >/dev/null; then
            ok "$combo opens the context menu"
            # Its first entry: side A's point.
            xdotool key --delay 150 Down Return
            sleep 1
            small_window >/dev/null && fail "the menu stayed after its entry was chosen"
            shot after
            [ "$(differ before after)" -gt 0 ] && ok "the menu's first entry after $combo scores" ||
                fail "the menu's first entry after $combo changed nothing"
        else
            fail "$combo opened no menu"
        fi
    done
    ;;

*)
    echo "unknown case: $case_name"
    exit 2
    ;;
esac

if [ "$failures" -gt 0 ]; then
    echo "---- the board's output ----"
    tail -n 20 "$scratch/board.log" 2>/dev/null
    echo "FAILED: $case_name ($failures)"
    exit 1
fi
echo "PASSED: $case_name"
