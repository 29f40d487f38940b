#!/usr/bin/env bash
# The Windows installer under Wine, in a prefix of its own: a silent install
# puts scoreboard.exe in Program Files with a Start-menu entry and an entry
# in the installed programs (Chinese name, size, no placeholder contact or
# link), the installed exe starts, and the uninstaller removes what was
# installed, leaves no key of ours in the registry, but keeps the match in
# Documents\config.ini. Runs inside tests/x11/session.sh (the installed board
# needs a display).
#
# Usage: installer_under_wine.sh PACKAGE_DIR CHINESE_NAME VENDOR
set -uo pipefail

packages=${1:?usage: installer_under_wine.sh PACKAGE_DIR CHINESE_NAME VENDOR}
name_zh=${2:?usage: installer_under_wine.sh PACKAGE_DIR CHINESE_NAME VENDOR}
vendor=${3:?usage: installer_under_wine.sh PACKAGE_DIR CHINESE_NAME VENDOR}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

source "$here/wine_case.sh"
wine_case_scratch scoreboard-setup

installers=("$packages"/scoreboard-*-win64.exe)
if [ ${#installers[@]} -ne 1 ] || [ ! -f "${installers[0]}" ]; then
    ls -l "$packages"
    echo "FAIL: expected one scoreboard-*-win64.exe in $packages"
    exit 1
fi
installer=${installers[0]}

wine_private_prefix "$scratch"
# A match in progress, which the uninstaller must not touch.
printf '[SYS]\r\ncur_Game=3\r\nScore_Game1A=11\r\nScore_Game1B=7\r\n' >"$WINE_DOCUMENTS/config.ini"
cp "$WINE_DOCUMENTS/config.ini" "$scratch/config.before"

programs="$WINEPREFIX/drive_c/Program Files/Scoreboard"
start_menu_dirs=("$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
    "$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
shortcuts() { find "${start_menu_dirs[@]}" -iname '*.lnk' -path "*$name_zh*" 2>/dev/null; }
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Scoreboard'
# The values of a registry key, one "name=value" a line (reg export writes
# UTF-16); nothing when the key is missing.
key_values() {
    rm -f "$WINEPREFIX/drive_c/key.reg"
    "$WINE" reg export "$1" 'C:\key.reg' /y >/dev/null 2>&1 || return 0
    python3 - "$WINEPREFIX/drive_c/key.reg" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-16").read()
for name, value in re.findall(r'^"([^"]+)"=(.*)$', text, re.M):
    print(f"{name}={value.strip(chr(34))}")
PY
}

# --- install -----------------------------------------------------------------
started=$(date +%s%3N)
timeout 120 "$WINE" "$installer" /S >"$scratch/install.log" 2>&1
status=$?
"$WINESERVER" -w
[ "$status" = 0 ] && ok "the silent install exited 0 in $(($(date +%s%3N) - started)) ms" ||
    fail "the silent install exited $status"
[ -f "$programs/scoreboard.exe" ] && ok "scoreboard.exe is in C:\\Program Files\\Scoreboard" ||
    fail "no scoreboard.exe in C:\\Program Files\\Scoreboard: $(ls "$WINEPREFIX/drive_c/Program Files"* 2>&1 | tr '\n' ' ')"
[ -f "$programs/Uninstall.exe" ] && ok "the uninstaller is installed" || fail "no Uninstall.exe"
[ ! -e "$WINEPREFIX/drive_c/Program Files (x86)/Scoreboard" ] || fail "installed under Program Files (x86)"
link=$(shortcuts)
if [ -n "$link" ]; then
    ok "Start-menu entry: ${link#"$WINEPREFIX/"}"
else
    fail "no $name_zh.lnk in the Start menu"
fi
values=$(key_values "$uninstall_key")
if [ -n "$values" ]; then
    ok "the program is listed among the installed programs: $(echo "$values" | tr '\n' ';')"
    grep -qxF "DisplayName=$name_zh" <<<"$values" || fail "the Apps entry is not named $name_zh"
    grep -qxF "Publisher=$vendor" <<<"$values" || fail "the Apps entry has no publisher $vendor"
    grep -qE '^EstimatedSize=dword:0*[1-9a-f]' <<<"$values" || fail "the Apps entry has no size"
    # Nothing the program has not got: no placeholder contact or link.
    if grep -E '^(Contact|HelpLink|URLInfoAbout|URLUpdateInfo|HelpTelephone)=' <<<"$values"; then
        fail "the Apps entry has a contact or link"
    fi
else
    fail "no uninstall entry in the registry"
fi

# --- the installed exe starts -----------------------------------------------
screen_w=${SESSION_SCREEN%%x*}
rest=${SESSION_SCREEN#*x}
screen_h=${rest%%+*}
program_windows() { xdotool search --onlyvisible --classname '^scoreboard\.exe$' 2>/dev/null; }
LANG=zh_CN.UTF-8 "$WINE" "C:\\Program Files\\Scoreboard\\scoreboard.exe" >"$scratch/board.log" 2>&1 &
board_pid=$!
# The board: the program's window as large as the screen (a window the
# program maps first may still be growing to it).
board=""
for ((n = 0; n < 300; n++)); do
    [ -n "$board" ] && break
    for w in $(program_windows); do
        eval "$(xdotool getwindowgeometry --shell "$w" 2>/dev/null)"
        if [ "${WIDTH:-0}" -eq "$screen_w" ] && [ "${HEIGHT:-0}" -eq "$screen_h" ]; then
            board=$w
            break
        fi
    done
    sleep 0.1
done
if [ -n "$board" ]; then
    ok "the installed scoreboard.exe shows its board"
    # Painted and taking keys: give Wine a moment after mapping.
    sleep 1.5
    # Alt+F4 asks first; OK ends the board as the operator ends it.
    xdotool windowactivate --sync "$board" 2>/dev/null || xdotool windowfocus --sync "$board"
    xdotool key alt+F4
    for ((n = 0; n < 50; n++)); do
        [ "$(program_windows | wc -l)" -ge 2 ] && break
        sleep 0.1
    done
    [ "$(program_windows | wc -l)" -ge 2 ] || fail "Alt+F4 showed no question"
    sleep 0.5
    xdotool key Return
    for ((n = 0; n < 100; n++)); do
        kill -0 "$board_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$board_pid" 2>/dev/null; then
        fail "the installed board did not end on Alt+F4 and OK"
    else
        ok "the installed board ended on Alt+F4 and OK"
    fi
else
    tail -n 20 "$scratch/board.log"
    fail "the installed scoreboard.exe showed no board within 30 s"
fi
# Whatever is left of the board is ended here, so the uninstaller can run.
"$WINESERVER" -k 2>/dev/null
"$WINESERVER" -w

# --- uninstall ---------------------------------------------------------------
# Wine quotes the _?= argument (it holds spaces), so the uninstaller runs
# from a copy in Temp; the wait for the prefix's processes waits for it.
timeout 120 "$WINE" "C:\\Program Files\\Scoreboard\\Uninstall.exe" /S '_?=C:\Program Files\Scoreboard' \
    >"$scratch/uninstall.log" 2>&1
status=$?
"$WINESERVER" -w
[ "$status" = 0 ] && ok "the silent uninstall exited 0" || fail "the silent uninstall exited $status"
[ ! -e "$programs/scoreboard.exe" ] && ok "scoreboard.exe is removed" || fail "scoreboard.exe is still installed"
[ -z "$(shortcuts)" ] && ok "the Start-menu entry is removed" || fail "the Start-menu entry stayed: $(shortcuts)"
if "$WINE" reg query "$uninstall_key" >/dev/null 2>&1; then
    fail "the uninstall entry stayed in the registry"
else
    ok "the uninstall entry is removed"
fi
if "$WINE" reg query "HKLM\\Software\\$vendor" >/dev/null 2>&1; then
    fail "HKLM\\Software\\$vendor stayed in the registry"
else
    ok "no HKLM\\Software\\$vendor key"
fi
if cmp -s "$scratch/config.before" "$WINE_DOCUMENTS/config.ini"; then
    ok "Documents\\config.ini is kept, byte for byte"
else
    fail "Documents\\config.ini was changed or removed by the uninstaller"
fi

if [ "$failures" -gt 0 ]; then
    echo "FAILED: the installer under Wine ($failures)"
    exit 1
fi
echo "PASSED: the installer under Wine"
