#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (BUILD_DIR, default build-bench) and
# prints every figure as "name: value unit", with the bare-window baseline
# measured in the same run, the ratio to it and the budget (OK or OVER).
# The budgets are checked here, never as timed tests. Start-up is held to
# ratios, not milliseconds: within 1.3x a bare window and 1.1x the floor of a
# bare window painting the board's Chinese texts (a CJK font must load), in
# a kiosk session (no window manager) and under openbox, each a 1920x1080
# screen started by tests/x11/session.sh. Every program must paint first at
# its screen's size, or the bench stops: a smaller window paints for less.
# Besides entry to first paint, each start-up gives the time before main
# (exec to main's first line) and, where the file cache may be dropped
# (root), one cold start of each program in the kiosk session.
#
#   scripts/bench.sh            the benchmarks
#   scripts/bench.sh --startup  the start-up figures only
#   scripts/bench.sh --model    the long model-based run of the match rules
#                               (MODEL_STEPS, default 300000; MODEL_SEED,
#                               default a new seed each run, printed)
#
# Sizes: STARTUP_RUNS (15 warm runs after one warm-up), POINTS (10000),
# REMOTE_POINTS (2000 each without and with push clients),
# GAMES (200), RESETS (200), FLUSHES (1000), COUNTDOWN_RUNS (15 runs each
# of the time-out and the rest countdown, one first opening each) and
# COUNTDOWN_LATER (50 later openings per run).
# Without a display an X server of its own (Xvfb) is started and stopped.
set -euo pipefail
script=$(realpath "$0")
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build-bench}
BUILD_TYPE=Release
source scripts/common.sh

STARTUP_RUNS=${STARTUP_RUNS:-15}
POINTS=${POINTS:-10000}
GAMES=${GAMES:-200}
RESETS=${RESETS:-200}
FLUSHES=${FLUSHES:-1000}
COUNTDOWN_RUNS=${COUNTDOWN_RUNS:-$STARTUP_RUNS}
COUNTDOWN_LATER=${COUNTDOWN_LATER:-50}
REMOTE_POINTS=${REMOTE_POINTS:-2000}

# Nearest-rank 99th percentile.
p99() { sort -g "$1" | awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < NR * 0.99) i++; if (i < 1) i = 1; print v[i] }'; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { sed -n "s/^$1: \([0-9.]*\) .*/\1/p" "$2"; }

# run_startup <bin> <exe> <file prefix> <home>: one run, started through
# bench_exec; appends its figures to the files. A program whose first paint
# is not at its screen's size stops the bench.
run_startup() {
    local bin=$1 exe=$2 prefix=$3 home=$4 t0 out paint size screen
    t0=$(date +%s%N)
    out=$(HOME="$home" XDG_CONFIG_HOME="$home/.config" "$bin/bench_exec" "$exe" 2>/dev/null)
    size=$(sed -n 's/^paint_size: //p' <<<"$out")
    screen=$(sed -n 's/^screen_size: //p' <<<"$out")
    if [ -z "$size" ] || [ "$size" != "$screen" ]; then
        echo "FAILED: $(basename "$exe") painted first at ${size:-no size} on a ${screen:-unknown} screen" \
            "(${SESSION_KIND:-no} session): not full screen, so its start-up would not compare"
        exit 1
    fi
    paint=$(sed -n 's/^paint_wall_ns: //p' <<<"$out")
    sed -n 's/^entry_to_paint: \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$prefix.entry"
    sed -n 's/^exec_to_entry: \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$prefix.premain"
    sed -n 's/^show_to_expose: \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$prefix.expose"
    awk -v a="$paint" -v b="$t0" 'BEGIN { printf "%.3f\n", (a - b) / 1e6 }' >>"$prefix.launch"
    sed -n 's/^peak_rss: \([0-9.]*\) MB$/\1/p' <<<"$out" >>"$prefix.rss"
}

# Inside a session of session.sh: --startup-runs <bin> <folder> <home>. One
# warm-up, then STARTUP_RUNS warm runs of the three programs side by side;
# in the kiosk session also one cold start each, if the file cache may be
# dropped.
if [ "${1:-}" = "--startup-runs" ]; then
    bin=$2 dir=$3 home=$4
    for exe in bench_bare bench_cjk bench_startup; do
        run_startup "$bin" "$bin/$exe" "$dir/warmup" "$home"
    done
    for _ in $(seq "$STARTUP_RUNS"); do
        run_startup "$bin" "$bin/bench_bare" "$dir/bare" "$home"
        run_startup "$bin" "$bin/bench_cjk" "$dir/cjk" "$home"
        run_startup "$bin" "$bin/bench_startup" "$dir/board" "$home"
    done
    if [ "$SESSION_KIND" = bare ]; then
        for exe in bench_bare bench_cjk bench_startup; do
            (sync && echo 3 >/proc/sys/vm/drop_caches) 2>/dev/null || break
            run_startup "$bin" "$bin/$exe" "$dir/cold-$exe" "$home"
        done
    fi
    exit 0
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

configure

if [ "${1:-}" = "--model" ]; then
    build tst_model
    export MODEL_STEPS=${MODEL_STEPS:-300000}
    export MODEL_SEED=${MODEL_SEED:-$(date +%s)}
    echo "==> Model-based run: $MODEL_STEPS steps per row, seed $MODEL_SEED"
    mkdir -p "$work/home"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" QT_QPA_PLATFORM=offscreen \
        "$BUILD_DIR/tests/model/tst_model"
    exit
fi

startup_only=""
[ "${1:-}" = "--startup" ] && startup_only=1
if [ -n "$startup_only" ]; then
    build bench_exec bench_startup bench_bare bench_cjk
else
    build bench_exec bench_startup bench_bare bench_cjk bench_bare_keys bench_board bench_countdown \
        bench_single_instance bench_store_load bench_remote scoreboard
fi

# A display: the one we have, or a virtual one for the length of the run.
if [ -z "${DISPLAY:-}" ]; then
    Xvfb -displayfd 5 -screen 0 1920x1080x24 -nolisten tcp 5>"$work/display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || { echo "FAILED: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
fi
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
bin=$(realpath "$BUILD_DIR/bench")

# A private home whose configuration holds the full settings and, with
# "finished", a finished best of seven (game 8, A won 4-3). The start-up home
# leaves out the names, so the board paints its own Chinese texts, the ones
# the CJK-text floor paints.
make_home() {
    local home=$1 progress=$2 names=()
    [ "$progress" = finished ] || names=(name1=Alice name2=Bob Term1=North Term2=South MatchName=Final)
    mkdir -p "$home/Documents"
    {
        printf '[SYS]\r\n'
        printf '%s\r\n' mode=2 fqqat1=1 "${names[@]}" PauseSeconds=60 RestSeconds=60 percent1=15 percent2=15 \
            percent3=55 percent4=15 Size_Term=45 Size_person=50 Size_BJ=50 Size_Score=100 \
            Size_T=50 Size_Bottom=16 Size_Timer=80 Color=-1 Color_Font=-16777216 \
            Color_Term=-16777216 Color_Person=-16777216 Color_BJ=-16777216 \
            Color_Score=-16777216 Color_fqq=-256 Color_Win=-16744448 Color_B_J=-7876885 \
            Color_Line=-16711681 Color_L=-1 Pause1=0 Pause2=0
        if [ "$progress" = finished ]; then
            printf '%s\r\n' cur_Game=8 Score1=0 Score2=0 \
                Score_Game1A=11 Score_Game1B=7 Score_Game2A=9 Score_Game2B=11 \
                Score_Game3A=11 Score_Game3B=13 Score_Game4A=12 Score_Game4B=10 \
                Score_Game5A=5 Score_Game5B=11 Score_Game6A=11 Score_Game6B=8 \
                Score_Game7A=14 Score_Game7B=12
        fi
        printf '\r\n'
    } >"$home/Documents/config.ini"
}
make_home "$work/startup" finished
make_home "$work/board" fresh

# report <name> <value> <unit> <baseline value or -> <budget or -> [budget unit] [baseline]
report() {
    local name=$1 value=$2 unit=$3 bare=$4 budget=$5 bunit=${6:-$3} base=${7:-bare window}
    awk -v n="$name" -v v="$value" -v u="$unit" -v b="$bare" -v g="$budget" -v gu="$bunit" \
        -v base="$base" 'BEGIN {
        line = sprintf("%s: %s %s", n, v, u)
        if (b != "-") line = line sprintf("  %s %s %s, ratio %.2f", base, b, u, (b > 0 ? v / b : 0))
        if (g != "-") line = line sprintf("  budget %s %s: %s", g, gu, (v + 0 <= g + 0 ? "OK" : "OVER"))
        else line = line "  budget none"
        print line }'
}

# The start-up figures, each in a session of its own kind at the board's
# screen size: a kiosk (no window manager) and openbox.
for kind in bare openbox; do
    echo "==> Start-up ($kind session): one warm-up, then $STARTUP_RUNS warm runs each, bare window, CJK texts and board in turn"
    mkdir -p "$work/$kind"
    SESSION_SIZE=1920x1080 bash tests/x11/session.sh "$kind" \
        "$script" --startup-runs "$bin" "$work/$kind" "$work/startup" ||
        { echo "FAILED: the start-up runs in the $kind session"; exit 1; }
done

startup_report() {
    local kind=$1 d=$work/$1 bare cjk board
    bare=$(median "$d/bare.entry")
    cjk=$(median "$d/cjk.entry")
    board=$(median "$d/board.entry")
    report "startup_${kind}_warm_median" "$board" ms "$bare" -
    report "startup_${kind}_cjk_floor_median" "$cjk" ms "$bare" -
    report "startup_${kind}_warm_ratio_to_bare" "$(awk -v a="$board" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')" x - 1.3
    report "startup_${kind}_warm_ratio_to_cjk_floor" "$(awk -v a="$board" -v b="$cjk" 'BEGIN { printf "%.2f", a / b }')" x - 1.1
    # Exec to main's first line: libraries, relocations, static initialisers.
    report "startup_${kind}_before_main_median" "$(median "$d/board.premain")" ms "$(median "$d/bare.premain")" -
    report "startup_${kind}_launch_to_paint_median" "$(median "$d/board.launch")" ms "$(median "$d/bare.launch")" -
    # From show() to the window system's first expose: what the window
    # manager (or the server alone) makes the window wait.
    report "startup_${kind}_show_to_expose_median" "$(median "$d/board.expose")" ms \
        "$(median "$d/cjk.expose")" - ms "CJK floor"
}

# One cold start of each program in the kiosk session, file cache dropped.
cold_report() {
    local d=$work/bare
    if [ ! -s "$d/cold-bench_startup.entry" ]; then
        echo "startup_cold: not available (dropping the file cache needs root)"
        return
    fi
    report startup_bare_cold "$(median "$d/cold-bench_startup.entry")" ms "$(median "$d/cold-bench_bare.entry")" -
    report startup_bare_cold_cjk_floor "$(median "$d/cold-bench_cjk.entry")" ms "$(median "$d/cold-bench_bare.entry")" -
    report startup_bare_cold_before_main "$(median "$d/cold-bench_startup.premain")" ms \
        "$(median "$d/cold-bench_bare.premain")" -
}

# Peak memory at the first paint, kiosk session: the board against the
# full-screen bare window.
memory_startup_report() {
    local bare board
    bare=$(median "$work/bare/bare.rss")
    board=$(median "$work/bare/board.rss")
    if [ -z "$bare" ] || [ -z "$board" ]; then
        echo "memory: not available on this system"
        return
    fi
    report memory_peak_after_startup "$board" MB "$bare" 45
    report memory_peak_after_startup_ratio_to_bare "$(awk -v a="$board" -v b="$bare" 'BEGIN { printf "%.2f", a / b }')" x - 1.25
}

if [ -n "$startup_only" ]; then
    echo
    startup_report bare
    startup_report openbox
    cold_report
    memory_startup_report
    exit
fi

echo "==> Key to screen: $POINTS points, bare window then board"
HOME="$work/board" "$bin/bench_bare_keys" "$POINTS" >"$work/bare_keys.txt" 2>"$work/bare_keys.err" ||
    { cat "$work/bare_keys.err"; echo "FAILED: bench_bare_keys"; exit 1; }
HOME="$work/board" XDG_CONFIG_HOME="$work/board/.config" \
    "$bin/bench_board" "$POINTS" "$GAMES" "$RESETS" "$FLUSHES" >"$work/board.txt" 2>"$work/board.err" ||
    { cat "$work/board.err"; echo "FAILED: bench_board"; exit 1; }

echo "==> Key to countdown on screen: $COUNTDOWN_RUNS runs each of Ctrl+Alt+Z and Ctrl+J, $COUNTDOWN_LATER later openings per run"
for mode in pause rest; do
    for _ in $(seq "$COUNTDOWN_RUNS"); do
        rm -rf "$work/countdown"
        make_home "$work/countdown" fresh
        HOME="$work/countdown" XDG_CONFIG_HOME="$work/countdown/.config" \
            "$bin/bench_countdown" "$mode" "$COUNTDOWN_LATER" >"$work/countdown.txt" 2>"$work/countdown.err" ||
            { cat "$work/countdown.err"; echo "FAILED: bench_countdown $mode"; exit 1; }
        figure countdown_first "$work/countdown.txt" >>"$work/$mode.first"
        figure countdown_later "$work/countdown.txt" >>"$work/$mode.later"
    done
done

echo "==> Remote switch on: $REMOTE_POINTS points without and with 200 push clients"
rm -rf "$work/remote"
make_home "$work/remote" fresh
HOME="$work/remote" XDG_CONFIG_HOME="$work/remote/.config" \
    "$bin/bench_remote" "$REMOTE_POINTS" >"$work/remote.txt" 2>"$work/remote.err" ||
    { cat "$work/remote.err"; echo "FAILED: bench_remote"; exit 1; }

# The shared libraries the running program maps, with the switch off and on:
# the network part is header-only, so they are the same, and none of them is
# Boost's, the QR code library or Qt Network.
mapped_libraries() {
    local home=$1 pid
    HOME="$home" XDG_CONFIG_HOME="$home/.config" "$BUILD_DIR/app/scoreboard" >/dev/null 2>&1 &
    pid=$!
    sleep 3
    awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
echo "==> Shared libraries of the program, remote switch off and on"
rm -rf "$work/libs_off" "$work/libs_on"
make_home "$work/libs_off" fresh
make_home "$work/libs_on" fresh
printf '[Remote]\r\nEnabled=1\r\nPort=%s\r\n' "$(python3 -c 'import socket; s=socket.socket(); s.bind(("",0)); print(s.getsockname()[1])')" \
    >>"$work/libs_on/Documents/config.ini"
mapped_libraries "$work/libs_off" >"$work/libs_off.txt"
mapped_libraries "$work/libs_on" >"$work/libs_on.txt"

echo "==> Single-instance check: 200 first starts"
"$bin/bench_single_instance" 200 "$XDG_RUNTIME_DIR" >"$work/single.txt"

echo "==> Loading a configuration file of 20000 sections: 20 runs"
"$bin/bench_store_load" 20 >"$work/store.txt"

echo
startup_report bare
startup_report openbox
cold_report

bare_keys=$work/bare_keys.txt
board=$work/board.txt
# Lock and socket of a first start, its folder in the runtime folder the start-up runs use.
report single_instance_check_median "$(figure single_instance_check_median "$work/single.txt")" ms - 5
report single_instance_check_p99 "$(figure single_instance_check_p99 "$work/single.txt")" ms - -
report key_to_screen_median "$(figure key_to_screen_median "$board")" ms "$(figure key_to_screen_median "$bare_keys")" -
report key_to_screen_p99 "$(figure key_to_screen_p99 "$board")" ms "$(figure key_to_screen_p99 "$bare_keys")" 4
# Next game by Ctrl+J (with its flush and the rest countdown opening);
# reset is ResetMatch called directly, as the confirmation's OK does.
report next_game_median "$(figure next_game_median "$board")" ms - -
report next_game_p99 "$(figure next_game_p99 "$board")" ms - -
# Key to the countdown's number on screen: Ctrl+Alt+Z (time-out) and Ctrl+J
# (next game: its save, then the rest countdown); the first opening makes
# the window. Budgets: one 60 Hz frame at later openings, 50 ms at the first.
for mode in pause rest; do
    report "countdown_${mode}_first_median" "$(median "$work/$mode.first")" ms - -
    report "countdown_${mode}_first_p99" "$(p99 "$work/$mode.first")" ms - 50
    report "countdown_${mode}_later_median" "$(median "$work/$mode.later")" ms - -
    report "countdown_${mode}_later_p99" "$(p99 "$work/$mode.later")" ms - 16.7
done
report reset_median "$(figure reset_median "$board")" ms - -
report reset_p99 "$(figure reset_p99 "$board")" ms - -
# The flush is SaveMatchState (seventeen writes, then the atomic rewrite);
# its baseline is the same bytes through a bare QSaveFile.
report flush_median "$(figure flush_median "$board")" ms "$(figure bare_save_median "$board")" - ms "bare QSaveFile"
report flush_p99 "$(figure flush_p99 "$board")" ms "$(figure bare_save_p99 "$board")" 10 ms "bare QSaveFile"
# The remote switch on: key to screen with 200 push clients against none
# (budget 1.3x), key to the last client's message (budget 10 ms), and what a
# connection costs in resident memory (an idle HTTP connection; a push
# client, its own side in this process included).
remote=$work/remote.txt
alone_p99=$(figure key_to_screen_no_clients_p99 "$remote")
report remote_key_to_screen_no_clients_p99 "$alone_p99" ms - -
report remote_key_to_screen_200_clients_p99 "$(figure key_to_screen_200_clients_p99 "$remote")" ms \
    "$alone_p99" "$(awk -v a="$alone_p99" 'BEGIN { printf "%.3f", a * 1.3 }')" ms "no clients"
report remote_key_to_last_client_median "$(figure key_to_last_client_median "$remote")" ms - -
report remote_key_to_last_client_p99 "$(figure key_to_last_client_p99 "$remote")" ms - 10
report remote_memory_per_idle_connection "$(figure memory_per_idle_connection "$remote")" kB - -
report remote_memory_per_push_client "$(figure memory_per_push_client "$remote")" kB - -
if cmp -s "$work/libs_off.txt" "$work/libs_on.txt" &&
    ! grep -qiE 'boost|qrcodegen|Qt6Network' "$work/libs_off.txt"; then
    echo "shared libraries: the same $(wc -l <"$work/libs_off.txt") with the remote switch off and on, none of Boost, qrcodegen or Qt Network: OK"
else
    echo "shared libraries: differ with the remote switch, or include a network library: OVER"
    diff "$work/libs_off.txt" "$work/libs_on.txt" || true
fi
# A store whose lookups grew with the file would take seconds here.
report store_load_20000_sections_median "$(figure store_load_20000_sections_median "$work/store.txt")" ms - 1000

if grep -q 'not available' "$board"; then
    echo "memory: not available on this system"
else
    memory_startup_report
    rss_bare=$(median "$work/bare/bare.rss")
    rss_before=$(figure peak_rss_after_startup "$board")
    rss_1000=$(figure peak_rss_after_1000_points "$board")
    rss_after=$(figure peak_rss_after_points "$board")
    report memory_peak_running_board_after_startup "$rss_before" MB "$rss_bare" 45
    report memory_peak_after_1000_points "$rss_1000" MB "$rss_bare" 45
    report memory_peak_after_${POINTS}_points "$rss_after" MB "$(figure peak_rss_after_keys "$bare_keys")" 45
    report memory_growth_over_points "$(awk -v a="$rss_after" -v b="$rss_before" 'BEGIN { printf "%.1f", a - b }')" MB - 1
fi
