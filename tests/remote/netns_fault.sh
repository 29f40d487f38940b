#!/usr/bin/env bash
# The network goes away while a phone is connected: the phone sits in a
# network namespace joined to the PC by a veth pair, and the PC's end is
# taken down. The board keeps scoring (commands from the PC itself), the
# server drops the phone's connection when its pings go unanswered, and once
# the link is back the phone reconnects and sees every point.
# Usage: netns_fault.sh <scoreboard binary> <live_client.py>; needs root.
set -euo pipefail
board_bin=$1
client=$2
if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: network namespaces need root"
    exit 77
fi

ns=sbremote$$
host_if=sbh$$
phone_if=sbp$$
home=$(mktemp -d)
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("",0)); print(s.getsockname()[1])')
board_pid=
client_pid=
cleanup() {
    [ -n "$client_pid" ] && kill "$client_pid" 2>/dev/null || true
    [ -n "$board_pid" ] && kill "$board_pid" 2>/dev/null || true
    ip link del "$host_if" 2>/dev/null || true
    ip netns del "$ns" 2>/dev/null || true
    rm -rf "$home"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

ip netns add "$ns"
ip link add "$host_if" type veth peer name "$phone_if"
ip link set "$phone_if" netns "$ns"
ip addr add 10.213.0.1/24 dev "$host_if"
ip link set "$host_if" up
ip netns exec "$ns" ip addr add 10.213.0.2/24 dev "$phone_if"
ip netns exec "$ns" ip link set "$phone_if" up
ip netns exec "$ns" ip link set lo up

mkdir -p "$home/Documents"
printf '[Remote]\r\nEnabled=1\r\nPort=%s\r\nPin=123456\r\nIdleMs=2000\r\n' "$port" \
    >"$home/Documents/config.ini"
HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen "$board_bin" \
    >"$home/board.log" 2>&1 &
board_pid=$!
for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/api/state" && break
    sleep 0.1
done

origin="Origin: http://127.0.0.1:$port"
curl -s -c "$home/cookies" -H "$origin" -X POST "http://127.0.0.1:$port/api/pair" \
    -d '{"pin":"123456","name":"pc"}' | grep -q '"ok":true' || fail "pairing"
point() {
    local v
    v=$(curl -s "http://127.0.0.1:$port/api/state" |
        python3 -c 'import json,sys; print(json.load(sys.stdin)["version"])')
    curl -s -o /dev/null -w '%{http_code}' -b "$home/cookies" -H "$origin" \
        -X POST "http://127.0.0.1:$port/api/command" -d "{\"command\":\"pointA\",\"version\":$v}"
}

ip netns exec "$ns" python3 "$client" 10.213.0.1 "$port" 14 >"$home/phone.log" &
client_pid=$!
sleep 1.5
[ "$(point)" = 200 ] || fail "first point"
sleep 0.5
grep -q '^points 1 0$' "$home/phone.log" || fail "the phone did not see the first point"

echo "==> taking the network down"
ip link set "$host_if" down
for _ in 1 2 3; do
    [ "$(point)" = 200 ] || fail "the board stopped scoring while the network was down"
done
sleep 3.5  # past the idle time: the phone's connection is dropped
echo "==> bringing it back"
ip link set "$host_if" up
for _ in $(seq 60); do
    [ "$(grep -c '^connected$' "$home/phone.log")" -ge 2 ] && grep -q '^points 4 0$' "$home/phone.log" && break
    sleep 0.2
done
connects=$(grep -c '^connected$' "$home/phone.log")
[ "$connects" -ge 2 ] || fail "the phone did not reconnect (connections: $connects)"
grep -q '^points 4 0$' "$home/phone.log" || fail "the phone did not see the points scored meanwhile"
kill -0 "$board_pid" || fail "the board is gone"
echo "PASS: the board scored through the outage; the phone reconnected ($connects connections) and shows 4-0"
