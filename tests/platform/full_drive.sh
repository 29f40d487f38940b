#!/bin/sh
# full_drive.sh mount|unmount DIR
# Mounts a 64 KiB tmpfs at DIR/mnt and maps it as drive T: of the Wine prefix
# ($WINEPREFIX), so the Windows tests can fill a disk. DIR/state says "T:" when
# the drive is ready, or why not (then the test skips with that message).
set -u
dir=$2
prefix=${WINEPREFIX:-$HOME/.wine}
mkdir -p "$dir/mnt"
case $1 in
mount)
    if [ ! -d "$prefix/dosdevices" ]; then
        echo "no Wine prefix at $prefix" >"$dir/state"
    elif mountpoint -q "$dir/mnt" || mount -t tmpfs -o size=64k tmpfs "$dir/mnt" 2>"$dir/mount.err"; then
        rm -f "$prefix/dosdevices/t:"
        ln -s "$dir/mnt" "$prefix/dosdevices/t:"
        echo "T:" >"$dir/state"
    else
        echo "cannot mount a tmpfs here: $(cat "$dir/mount.err")" >"$dir/state"
    fi
    ;;
unmount)
    rm -f "$prefix/dosdevices/t:"
    if mountpoint -q "$dir/mnt"; then umount "$dir/mnt"; fi
    ;;
esac
exit 0
