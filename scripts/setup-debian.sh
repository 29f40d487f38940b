#!/usr/bin/env bash
# Installs what building, running, testing and packaging the board needs on
# Debian 12. Safe to run again: when everything is present it only says so.
set -euo pipefail

packages=(
    # build tools
    cmake ninja-build g++ pkg-config git file
    # Qt 6 (on Debian 12 the xcb and offscreen platforms ship in libqt6gui6,
    # which qt6-base-dev pulls in; qt6-qpa-plugins adds the others)
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
    # keeping the display awake: the X screen-saver extension
    libxss-dev libx11-dev
    # the window-manager hints the settings and about windows set on X11
    libxcb1-dev
    # Wayland sessions, and Qt's own texts (OK, Cancel) in the user's language
    qt6-wayland qt6-translations-l10n
    # the board's Chinese texts; Wine's own fonts (Debian's Wine 8 does not
    # load them into a new prefix, see the README); fc-match, which picks
    # the fonts the Windows Qt tests get on Qt's offscreen platform
    fonts-noto-cjk fonts-wine fontconfig
    # a display for the program and the keyboard tests when there is none
    xvfb xauth xdotool x11-utils imagemagick
    # the desks the real-input tests run on: a window manager, a panel, a
    # monitor split (xrandr), a Wayland compositor
    openbox tint2 x11-xserver-utils weston
    # a private session bus for the screen-saver test and the xfwm4 desk,
    # and strace to see that a second start never opens the configuration
    # file
    dbus strace
    # Xfce's window manager, a second desk for the close test (its settings
    # daemon comes with it and is reached over the session bus)
    xfwm4
    # the fuzz build
    clang libclang-rt-14-dev
    # the Debian package: dpkg-shlibdeps, and a check of the desktop entry
    dpkg-dev fakeroot desktop-file-utils
    # the store: tests without Qt (doctest), the guess at a file's encoding
    # (uchardet), the save's system calls watched and broken (strace)
    doctest-dev libuchardet-dev strace
    # Windows: the cross-compiler, and Wine to run its tests; Qt for Windows
    # is built from Debian's source package (dpkg-source), the program's
    # icon is drawn by a Python script, the installer is made by NSIS
    # (Debian's ships 64-bit stubs: no 32-bit Wine is needed to run it), and
    # Wine takes the ANSI code page from the locale, so the zh_CN and en_US
    # locales are generated below
    g++-mingw-w64-x86-64-posix wine64 dpkg-dev python3 nsis locales
    # the remote feature: Boost.Beast and Boost.Asio (header-only, so the
    # board maps no new library) and the QR codes of the phone page
    libboost1.74-dev libqrcodegencpp-dev
    # the remote tests: curl as a client, network namespaces and veth pairs
    curl iproute2
    # the web pages' tests: Debian's chromium, headless, driven by its
    # driver through Selenium
    chromium chromium-driver python3-selenium
)

# The locales the Windows tests run Wine under: code page 936 (zh_CN) and
# 1252 (en_US). Wine falls back to another code page when the locale is not
# generated.
wanted_locales=("zh_CN.UTF-8 UTF-8" "en_US.UTF-8 UTF-8")
locales_missing() {
    local have
    have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z')
    grep -qx 'zh_cn.utf8' <<<"$have" && grep -qx 'en_us.utf8' <<<"$have" && return 1
    return 0
}
generate_locales() {
    locales_missing || return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing locales: zh_CN.UTF-8 and en_US.UTF-8 (run this as root to generate them)"
        return 1
    fi
    echo "==> Generating the locales zh_CN.UTF-8 and en_US.UTF-8"
    for l in "${wanted_locales[@]}"; do
        grep -qx "$l" /etc/locale.gen || echo "$l" >>/etc/locale.gen
    done
    locale-gen >/dev/null || { echo "FAILED: locale-gen"; return 1; }
}

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    echo "==> Packages: all present"
    generate_locales
    exit $?
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}"
    echo "Run this as root (or: sudo apt-get install ${missing[*]})"
    exit 1
fi

echo "==> Installing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
log=$(mktemp /tmp/scoreboard-apt.XXXXXX.log)
if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
    tail -n 30 "$log"
    echo "FAILED: installing packages. Full log: $log"
    exit 1
fi
rm -f "$log"
echo "==> Packages installed"
generate_locales
