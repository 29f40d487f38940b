#!/usr/bin/env bash
# Kills the board with SIGKILL at random moments while it plays next games,
# time-outs and resets, each of which saves config.ini, and checks after each
# kill that the file is whole (never empty, torn, half-written or half a
# reset) and that the next start leaves no temporary file behind.
# Usage: scripts/killtest.sh [kills, default 300]
# Needs a build (BUILD_DIR, default build) with tests/fault/board_driver.
set -euo pipefail
cd "$(dirname "$0")/.."

kills=${1:-300}
BUILD_DIR=${BUILD_DIR:-build}
driver="$BUILD_DIR/tests/fault/board_driver"
[ -x "$driver" ] || { echo "no $driver: build first" >&2; exit 2; }

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
docs="$home/Documents"
mkdir -p "$docs"
export HOME="$home" XDG_CONFIG_HOME="$home/.config" QT_QPA_PLATFORM=offscreen
config="$docs/config.ini"

# Every key a save of the match writes, in the order the board writes them.
match_keys="cur_Game Score1 Score2"
for g in 1 2 3 4 5 6 7; do match_keys="$match_keys Score_Game${g}A Score_Game${g}B"; done

# Prints why the file is not whole; nothing when it is.
broken() {
    local bytes
    bytes=$(wc -c <"$config")
    [ "$bytes" -gt 0 ] || { echo "empty"; return; }
    head -c 7 "$config" | cmp -s - <(printf '[SYS]\r\n') || { echo "no header"; return; }
    tail -c 4 "$config" | cmp -s - <(printf '\r\n\r\n') || { echo "torn end"; return; }
    # Between the header and the closing empty line: key=digits lines only.
    if sed '1d;$d' "$config" | tr -d '\r' | grep -qvE '^[A-Za-z_0-9]+=-?[0-9]+$'; then
        echo "a line that is no entry"
        return
    fi
    local key
    for key in $match_keys; do
        grep -q "^$key=" "$config" || { echo "no $key"; return; }
    done
    # The loop takes time-outs only after a next game, so game 1 with a
    # time-out taken is a reset cut in half.
    local lines
    lines=$(tr -d '\r' <"$config")
    if grep -qx 'cur_Game=1' <<<"$lines" && grep -qxE 'Pause[12]=1' <<<"$lines"; then
        echo "half a reset"
    fi
}

saves=0 torn=0 temps=0 foreign=0 stale=0
for ((i = 1; i <= kills; i++)); do
    "$driver" loop >"$home/out" 2>&1 &
    pid=$!
    # Kill only once the loop runs, at a random moment among its saves.
    for _ in $(seq 1 2000); do
        grep -q '^done' "$home/out" 2>/dev/null && break
        sleep 0.005
    done
    sleep "0.$(printf '%03d' $((RANDOM % 400)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    saves=$((saves + $(grep -c '^done' "$home/out" || true)))
    if grep -q '^box:' "$home/out"; then
        echo "kill $i: the board reported: $(grep '^box:' "$home/out" | head -1)" >&2
        exit 1
    fi

    if [ ! -f "$config" ]; then
        echo "kill $i: config.ini is missing" >&2
        torn=$((torn + 1))
        continue
    fi
    why=$(broken)
    if [ -n "$why" ]; then
        echo "kill $i: config.ini is broken ($why)" >&2
        cp "$config" "$home/../killtest-broken-$i.ini" 2>/dev/null || true
        torn=$((torn + 1))
    fi
    # A kill before the rename may leave our temporary file, never another name.
    temps=$((temps + $(find "$docs" -maxdepth 1 -name '.config.ini.scoreboard-*' | wc -l)))
    foreign=$((foreign + $(find "$docs" -maxdepth 1 -type f ! -name 'config.ini' \
        ! -name '.config.ini.scoreboard-*' | wc -l)))
    # The next start removes them.
    "$driver" >/dev/null 2>&1
    stale=$((stale + $(find "$docs" -maxdepth 1 ! -path "$docs" ! -name 'config.ini' | wc -l)))
done

echo "kills: $kills, commands done before the kills: $saves"
echo "broken or missing files: $torn"
echo "temporary files left by a kill: $temps (other names: $foreign)"
echo "files left after the next start: $stale"
[ "$torn" -eq 0 ] && [ "$foreign" -eq 0 ] && [ "$stale" -eq 0 ]
