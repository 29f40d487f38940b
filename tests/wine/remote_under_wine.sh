#!/usr/bin/env bash
# scoreboard.exe under Wine with the remote switch on: curl from Linux on
# 127.0.0.1 gets the pages and the state, and scores with a device token
# (its SHA-256 put in config.ini as the remote window would), while stale
# versions and foreign origins are refused. Then a phone in chromium pairs
# and scores while keys are typed on the board, and the pages follow.
# Usage: remote_under_wine.sh SCOREBOARD_EXE WEB_FOLDER
set -uo pipefail
exe=${1:?usage: remote_under_wine.sh SCOREBOARD_EXE WEB_FOLDER}
web=${2:?usage: remote_under_wine.sh SCOREBOARD_EXE WEB_FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine_prefix.sh"

source "$here/wine_case.sh"
wine_case_scratch scoreboard-wine-remote
wine_private_prefix "$scratch"

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("",0)); print(s.getsockname()[1])')
token=$(head -c 32 /dev/urandom | od -An -tx1 | tr -d ' \n')
hash=$(printf '%s' "$token" | sha256sum | cut -d' ' -f1)
printf '[SYS]\r\nname1=Alice\r\nname2=Bob\r\n\r\n[Remote]\r\nEnabled=1\r\nPort=%s\r\nPin=123456\r\nDevices=1\r\nDevice1=%s box\r\n' \
    "$port" "$hash" >"$WINE_DOCUMENTS/config.ini"

"$WINE" "$exe" >>"$scratch/board.log" 2>&1 &
base="http://127.0.0.1:$port"
for _ in $(seq 120); do
    curl -s -o /dev/null "$base/api/state" && break
    sleep 0.5
done
state=$(curl -s "$base/api/state")
if grep -q '"name":"Alice"' <<<"$state"; then ok "the state is served"; else
    fail "no state from scoreboard.exe on 127.0.0.1:$port: '$state'"
    tail -n 20 "$scratch/board.log"
    exit 1
fi

# Every page file, with its Content-Type.
for file in "$web"/*; do
    [ -f "$file" ] || continue
    name=$(basename "$file")
    case "$name" in
        *.html) type="text/html; charset=utf-8" ;;
        *.css) type="text/css; charset=utf-8" ;;
        *.js) type="text/javascript; charset=utf-8" ;;
        *) continue ;;
    esac
    got=$(curl -s -o "$scratch/page" -w '%{http_code} %{content_type}' "$base/$name")
    if [ "$got" = "200 $type" ] && cmp -s "$scratch/page" "$file"; then ok "/$name"; else
        fail "/$name: $got"
    fi
done
[ "$(curl -s -o /dev/null -w '%{http_code}' "$base/../config.ini")" = 404 ] && ok "no way out of the pages" ||
    fail "a path outside the pages"

version=$(python3 -c 'import json,sys; print(json.loads(sys.argv[1])["version"])' "$state")
command() {
    curl -s -o "$scratch/answer" -w '%{http_code}' -X POST "$base/api/command" "$@"
}
code=$(command -H "Authorization: Bearer $token" -d "{\"command\":\"pointA\",\"version\":$version}")
if [ "$code" = 200 ] && grep -q '"points":1' "$scratch/answer"; then ok "a point with the token"; else
    fail "pointA with the token: $code $(cat "$scratch/answer")"
fi
code=$(command -H "Authorization: Bearer $token" -d "{\"command\":\"pointA\",\"version\":$version}")
[ "$code" = 409 ] && ok "a stale version is refused" || fail "stale version: $code"
code=$(command -H "Authorization: Bearer $token" -H "Origin: http://127.0.0.1:1" \
    -d "{\"command\":\"pointA\",\"version\":$((version + 1))}")
[ "$code" = 403 ] && ok "a foreign origin is refused" || fail "foreign origin: $code"
code=$(command -d "{\"command\":\"pointA\",\"version\":$((version + 1))}")
[ "$code" = 401 ] && ok "no token, no point" || fail "without a token: $code"
points=$(curl -s "$base/api/state" | python3 -c 'import json,sys; print(json.load(sys.stdin)["A"]["points"])')
[ "$points" = 1 ] && ok "the board has 1 point for A" || fail "the board has $points for A"

# A club's first try in a real browser: a phone pairs and scores while keys
# are typed on the board; the second screen and the overlay follow.
/usr/bin/python3 "$here/../browser/remote_trial.py" "$base" 123456 || fail "the phone, keys and pages together"

[ "$failures" -eq 0 ] || exit 1
echo "PASS"
