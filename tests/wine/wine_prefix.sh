# Sourced by the Wine tests: a private Wine prefix and home for one test.
#
# wine_private_prefix <scratch>
#   Makes <scratch>/prefix from the test run's template prefix ($WINE_TEMPLATE,
#   made once by scripts/test-windows.sh) as hard links: a fresh prefix costs
#   tens of seconds, this costs a fraction of one. The registry files are
#   real copies (Wine rewrites them) and the user's folders (Documents,
#   Desktop, ...), which still point at the template's home, are pointed at
#   <scratch>/home, so nothing the program writes lands anywhere else.
#   Exports WINEPREFIX and HOME; WINE and WINESERVER name the tools.
WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
export WINEDEBUG=${WINEDEBUG:--all} WINEDLLOVERRIDES=mscoree,mshtml=

wine_private_prefix() {
    local scratch=$1
    if [ ! -f "${WINE_TEMPLATE:-}/system.reg" ]; then
        echo "FAIL: no template Wine prefix in WINE_TEMPLATE ('${WINE_TEMPLATE:-}'): run scripts/test-windows.sh"
        exit 1
    fi
    export HOME="$scratch/home" WINEPREFIX="$scratch/prefix"
    mkdir -p "$HOME/Documents"
    cp -al "$WINE_TEMPLATE" "$WINEPREFIX" || { echo "FAIL: cannot copy the template prefix"; exit 1; }
    local reg
    for reg in "$WINEPREFIX"/*.reg; do
        cp --remove-destination "$WINE_TEMPLATE/$(basename "$reg")" "$reg"
    done
    local user_dir link
    user_dir="$WINEPREFIX/drive_c/users/$(id -un)"
    for link in "$user_dir"/*; do
        [ -L "$link" ] || continue
        if [ "$(basename "$link")" = Documents ]; then
            ln -sfn "$HOME/Documents" "$link"
        else
            ln -sfn "$HOME" "$link"
        fi
    done
    WINE_DOCUMENTS="$HOME/Documents"
}

# Stops this prefix's wineserver and with it every Windows process of the
# test (the prefix is the test's own).
wine_stop() {
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -k 2>/dev/null
    [ -n "${WINEPREFIX:-}" ] && "$WINESERVER" -w 2>/dev/null
    return 0
}
