#!/usr/bin/env bash
# Runs one command inside a display session of a given kind, then stops
# everything it started, whatever the command does.
#
# Usage: session.sh KIND command [args...]
#   bare          an X server alone (a kiosk: no window manager), 1280x720
#                 or SESSION_SIZE when set (the benchmarks use 1920x1080)
#   openbox       the same X server under openbox
#   openbox-panel openbox with a tint2 panel along the bottom
#   dual          one 3200x1080 X server split into a 1280x720 monitor at
#                 +0+0 and a primary 1920x1080 monitor at +1280+0
#   dual-openbox  the split under openbox
#   resizable     a kiosk X server able to take any mode up to 3840x2160,
#                 started at that size; the command sets the modes it needs
#   resizable-openbox  the same under openbox
#   xfwm4         the 1280x720 X server under xfwm4 (Xfce's window manager)
#   weston        weston (desktop shell, with its panel) as a window of an
#                 X server, the command in its Wayland session
#
# The command gets DISPLAY (for xdotool, also under weston, whose keyboard
# is the X server's), and SESSION_KIND and SESSION_SCREEN, the board's screen
# as WIDTHxHEIGHT+X+Y. Under weston, QT_QPA_PLATFORM is wayland and
# WAYLAND_DISPLAY names weston's socket. Under xfwm4 it also gets
# DBUS_SESSION_BUS_ADDRESS, a session bus of the session's own.
# Exit status: the command's, or 77 when a tool the kind needs is missing
# (ctest reports that as skipped). When CI is set, a missing tool is a
# missing install step, and the run fails (exit 1) instead.
set -uo pipefail

kind=${1:?usage: session.sh KIND command...}
shift
[ $# -gt 0 ] || { echo "usage: session.sh KIND command..."; exit 2; }

# missing <what>: skips the test, or fails it under CI, where every tool
# must have been installed.
missing() {
    if [ -n "${CI:-}" ]; then
        echo "FAIL: $1 is not installed (the $kind session needs it; CI is set, so nothing is skipped)"
        exit 1
    fi
    echo "SKIP: $1 is not installed (the $kind session needs it)"
    exit 77
}

need() {
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || missing "$tool"
    done
}

pids=()
scratch=$(mktemp -d /tmp/scoreboard-session.XXXXXX)
cleanup() {
    # Newest first: clients before the server they draw on.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for pid in "${pids[@]}"; do
        wait "$pid" 2>/dev/null
    done
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# wait_for <seconds> <what> <command...>: polls until the command succeeds.
wait_for() {
    local seconds=$1 what=$2
    shift 2
    for ((n = 0; n < seconds * 10; n++)); do
        if "$@" >/dev/null 2>&1; then
            return 0
        fi
        sleep 0.1
    done
    echo "FAIL: $what did not come up within $seconds s"
    [ -f "$scratch/log" ] && tail -n 20 "$scratch/log"
    exit 1
}

start_x() {
    local size=$1
    # xdotool: every command run here types and clicks with it.
    need Xvfb xdpyinfo xdotool
    # A free display number: the first whose lock file is absent.
    local n=90
    while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do
        n=$((n + 1))
    done
    # -noreset: without it the monitor split is wiped when the last client
    # leaves.
    Xvfb ":$n" -screen 0 "${size}x24" -noreset -nolisten tcp >>"$scratch/log" 2>&1 &
    pids+=($!)
    export DISPLAY=":$n"
    wait_for 10 "Xvfb on $DISPLAY" xdpyinfo
}

# A session bus of the session's own, stopped with it: xfwm4 reads its
# settings from xfconfd, which it reaches over the session bus, and without
# one it never manages a window. Always a private one, so a desktop's own
# bus and its settings are never touched.
start_session_bus() {
    need dbus-daemon
    dbus-daemon --session --nofork --nopidfile --print-address=1 \
        >"$scratch/bus" 2>>"$scratch/log" &
    pids+=($!)
    wait_for 10 "the session bus" test -s "$scratch/bus"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$scratch/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

start_xfwm4() {
    need xfwm4 xprop
    start_session_bus
    xfwm4 --compositor=off --sm-client-disable >>"$scratch/log" 2>&1 &
    pids+=($!)
    wait_for 15 xfwm4 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

start_openbox() {
    need openbox xprop
    openbox --sm-disable >>"$scratch/log" 2>&1 &
    pids+=($!)
    wait_for 10 openbox sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
}

split_monitors() {
    need xrandr
    { xrandr --setmonitor L 1280/338x720/190+0+0 none &&
        xrandr --setmonitor '*P' 1920/508x1080/286+1280+0 screen; } >>"$scratch/log" 2>&1 ||
        { echo "FAIL: xrandr could not split the screen"; exit 1; }
}

export SESSION_KIND=$kind
case $kind in
    bare)
        start_x "${SESSION_SIZE:-1280x720}"
        export SESSION_SCREEN=${SESSION_SIZE:-1280x720}+0+0
        ;;
    openbox)
        start_x "${SESSION_SIZE:-1280x720}"
        start_openbox
        export SESSION_SCREEN=${SESSION_SIZE:-1280x720}+0+0
        ;;
    openbox-panel)
        need tint2
        start_x 1280x720
        start_openbox
        # tint2's own default panel, from a private home so no user's
        # configuration changes it.
        mkdir -p "$scratch/home"
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" tint2 >>"$scratch/log" 2>&1 &
        pids+=($!)
        # The panel is up once openbox has taken its strut off the work area.
        wait_for 10 "the tint2 panel" sh -c \
            'xprop -root _NET_WORKAREA | grep -vq "= 0, 0, 1280, 720"'
        export SESSION_SCREEN=1280x720+0+0
        ;;
    resizable | resizable-openbox)
        need xrandr
        # Started at the largest size: Xvfb cannot grow its frame buffer.
        start_x 3840x2160
        [ "$kind" = resizable-openbox ] && start_openbox
        export SESSION_SCREEN=3840x2160+0+0
        ;;
    xfwm4)
        start_x 1280x720
        start_xfwm4
        export SESSION_SCREEN=1280x720+0+0
        ;;
    dual | dual-openbox)
        start_x 3200x1080
        split_monitors
        [ "$kind" = dual-openbox ] && start_openbox
        export SESSION_SCREEN=1920x1080+1280+0
        ;;
    weston)
        need weston
        if [ ! -e /usr/lib/x86_64-linux-gnu/qt6/plugins/wayland-shell-integration ] &&
            ! find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | grep -q .; then
            missing "Qt's wayland platform (qt6-wayland)"
        fi
        start_x 1280x720
        export XDG_RUNTIME_DIR="$scratch/runtime"
        mkdir -m 700 -p "$XDG_RUNTIME_DIR"
        socket=wayland-scoreboard
        # Weston's window on the X server is its one output; it reads the
        # keyboard from the X server, where xdotool types.
        weston --backend=x11-backend.so --width=1280 --height=720 --socket="$socket" \
            --idle-time=0 --no-config >>"$scratch/log" 2>&1 &
        pids+=($!)
        wait_for 15 weston test -S "$XDG_RUNTIME_DIR/$socket"
        export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
        # In a sanitizer run: the Wayland platform loads Mesa's EGL driver,
        # which keeps what it allocates while it initialises and is unloaded
        # at exit. Only a full unwind at each allocation reaches the driver's
        # caller (libEGL_mesa), which tests/sanitizer/lsan.supp names.
        if [ -n "${ASAN_OPTIONS:-}" ]; then
            export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
        fi
        # Keys go to the X window under the pointer: weston's.
        wait_for 10 "weston's window" sh -c 'xwininfo -root -children | grep -q 1280x720'
        xdotool mousemove 640 360
        export SESSION_SCREEN=1280x720+0+0
        ;;
    *)
        echo "unknown session kind: $kind"
        exit 2
        ;;
esac

"$@"
