#!/usr/bin/env bash
# Starts the program with no X display and no platform named, as a Wayland
# desktop session does, and checks that it is still running after a few
# seconds (timeout's status 124), rather than aborting for want of a
# platform.
# Usage: starts_without_x.sh <program>
set -u
home=$(mktemp -d /tmp/scoreboard-wayland-home.XXXXXX)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/Documents"
status=0
env -u DISPLAY -u QT_QPA_PLATFORM HOME="$home" XDG_CONFIG_HOME="$home/.config" \
    timeout 4 "$1" || status=$?
if [ "$status" -ne 124 ]; then
    echo "FAIL: the program ended with status $status instead of running"
    exit 1
fi
echo "the program ran in a Wayland-only session until stopped"
