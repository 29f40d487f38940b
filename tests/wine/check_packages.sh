#!/usr/bin/env bash
# Builds the Windows installer and the portable zip with cpack from a built
# Windows tree, and checks what they hold: the zip only scoreboard.exe, the
# installer a 64-bit NSIS installer.
# Both carry version information in Chinese (code page 936) with the
# product's Chinese name, and the exe's manifest declares Windows 10 and 11
# alone.
# Usage: check_packages.sh <build dir> <package dir> <Chinese name>
set -uo pipefail

build_dir=$1
out=$2
name_zh=$3
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$out"
mkdir -p "$out"
(cd "$build_dir" && cpack -G "NSIS;ZIP" -B "$out") >"$out/cpack.log" 2>&1 || {
    cat "$out/cpack.log"
    echo "FAIL: cpack could not build the Windows packages"
    exit 1
}

installer=("$out"/scoreboard-*-win64.exe)
zip=("$out"/scoreboard-*-win64.zip)
[ -f "${installer[0]}" ] || fail "no installer scoreboard-*-win64.exe"
[ -f "${zip[0]}" ] || fail "no zip scoreboard-*-win64.zip"
[ "$failures" -eq 0 ] || exit 1

echo "installer: $(basename "${installer[0]}") $(stat -c %s "${installer[0]}") bytes"
echo "zip: $(basename "${zip[0]}") $(stat -c %s "${zip[0]}") bytes"
file "${installer[0]}" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "the installer is not a 64-bit Windows program: $(file -b "${installer[0]}")"

# The portable zip: the exe alone, at the top.
listing=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "${zip[0]}")
[ "$listing" = scoreboard.exe ] || fail "the zip holds: $(echo "$listing" | tr '\n' ' ')"
mkdir -p "$out/unzipped"
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "${zip[0]}" "$out/unzipped"
exe="$out/unzipped/scoreboard.exe"
file "$exe" | grep -q 'PE32+ executable (GUI) x86-64' || fail "scoreboard.exe is not a 64-bit GUI program: $(file -b "$exe")"
# One static exe: the only DLLs it names are Windows' own. Qt's Windows
# platform names d3d9.dll (Direct3DCreate9, to describe the graphics card),
# part of Windows since XP, and shcore.dll (GetDpiForMonitor and the DPI
# awareness calls), part of Windows since 8.1; Qt 6 needs Windows 10.
dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
for dll in $dlls; do
    case $dll in
        kernel32.dll | user32.dll | gdi32.dll | advapi32.dll | shell32.dll | ole32.dll | oleaut32.dll | \
            comdlg32.dll | imm32.dll | winmm.dll | ws2_32.dll | uxtheme.dll | dwmapi.dll | shlwapi.dll | \
            version.dll | netapi32.dll | userenv.dll | uuid.dll | mpr.dll | wtsapi32.dll | setupapi.dll | \
            msvcrt.dll | authz.dll | iphlpapi.dll | dnsapi.dll | crypt32.dll | d3d11.dll | dxgi.dll | \
            dwrite.dll | d2d1.dll | secur32.dll | d3d9.dll | shcore.dll | mswsock.dll | api-ms-win-*) ;;
        *) fail "scoreboard.exe needs $dll, which Windows does not have" ;;
    esac
done
echo "DLLs named: $(echo $dlls)"

# version_info <exe>: the string table's language and code page, then
# "name=value" for each of its strings.
version_info() {
    python3 - "$1" <<'PY'
import re, sys
data = open(sys.argv[1], "rb").read()
start = data.find("StringFileInfo".encode("utf-16-le"))
if start < 0:
    sys.exit(0)
block = data[start:start + 4096].decode("utf-16-le", "replace")
table = re.search(r"([0-9A-Fa-f]{8})\x00", block)
print(table.group(1).lower() if table else "none")
for name in ("ProductName", "FileDescription", "FileVersion", "ProductVersion"):
    found = re.search(name + r"\x00+([^\x00]+)", block)
    print(f"{name}={found.group(1) if found else ''}")
PY
}
for program in "$exe" "${installer[0]}"; do
    info=$(version_info "$program")
    what=$(basename "$program")
    echo "$what version information: $(echo "$info" | tr '\n' ';')"
    [ "$(echo "$info" | head -n 1)" = 080403a8 ] || fail "$what: the version information is not Chinese, code page 936"
    grep -qxF "ProductName=$name_zh" <<<"$info" || fail "$what: the product name is not $name_zh"
    grep -qE '^ProductVersion=[0-9]' <<<"$info" || fail "$what: no product version"
done
# Windows 10 and 11 only: the manifest names no older system.
manifest=$(strings -n 8 "$exe" | grep -o 'supportedOS Id="{[^}]*}"' | sort -u)
[ "$manifest" = 'supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"' ] ||
    fail "the manifest declares: $(echo "$manifest" | tr '\n' ' ')"

[ "$failures" -eq 0 ] || exit 1
echo "PASSED: the Windows packages"
