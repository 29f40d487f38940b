#!/usr/bin/env bash
# Builds the benchmarks in a Release tree (BUILD_DIR, default build-bench) and
# prints every figure as "name: value unit", with the bare-window baseline
# measured in the same run, the ratio to it and the budget (OK or OVER).
# The budgets are checked here, never as timed tests. Start-up is held to
# ratios, not milliseconds: within 1.3x a bare window and 1.1x the floor of a
# bare window painting the board's Chinese texts (a CJK font must load).
#
#   scripts/bench.sh            the benchmarks
#   scripts/bench.sh --model    the long model-based run of the match rules
#                               (MODEL_STEPS, default 300000; MODEL_SEED,
#                               default a new seed each run, printed)
#
# Sizes: STARTUP_RUNS (15 warm runs after one warm-up), POINTS (10000),
# GAMES (200), RESETS (200), FLUSHES (1000), COUNTDOWN_RUNS (15 runs each
# of the time-out and the rest countdown, one first opening each) and
# COUNTDOWN_LATER (50 later openings per run).
# Without a display an X server of its own (Xvfb) is started and stopped.
set -euo pipefail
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

build bench_startup bench_bare bench_cjk bench_bare_keys bench_board bench_countdown bench_single_instance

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
bin="$BUILD_DIR/bench"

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

# run_startup <exe> <file prefix>: one run; appends its figures to the files.
run_startup() {
    local exe=$1 prefix=$2 t0 out paint
    t0=$(date +%s%N)
    out=$(HOME="$work/startup" XDG_CONFIG_HOME="$work/startup/.config" "$exe" 2>/dev/null)
    paint=$(sed -n 's/^paint_wall_ns: //p' <<<"$out")
    sed -n 's/^entry_to_paint: \([0-9.]*\) ms$/\1/p' <<<"$out" >>"$prefix.entry"
    awk -v a="$paint" -v b="$t0" 'BEGIN { printf "%.3f\n", (a - b) / 1e6 }' >>"$prefix.launch"
    sed -n 's/^peak_rss: \([0-9.]*\) MB$/\1/p' <<<"$out" >>"$prefix.rss"
}

# Nearest-rank 99th percentile.
p99() { sort -g "$1" | awk '{ v[NR] = $1 } END { i = int(NR * 0.99); if (i < NR * 0.99) i++; if (i < 1) i = 1; print v[i] }'; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { sed -n "s/^$1: \([0-9.]*\) .*/\1/p" "$2"; }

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

echo "==> Start-up: one warm-up, then $STARTUP_RUNS warm runs each, bare window, CJK texts and board in turn"
run_startup "$bin/bench_bare" "$work/warmup-bare"
run_startup "$bin/bench_cjk" "$work/warmup-cjk"
run_startup "$bin/bench_startup" "$work/warmup-board"
for _ in $(seq "$STARTUP_RUNS"); do
    run_startup "$bin/bench_bare" "$work/bare"
    run_startup "$bin/bench_cjk" "$work/cjk"
    run_startup "$bin/bench_startup" "$work/board"
done

cold="not available"
if (sync && echo 3 >/proc/sys/vm/drop_caches) 2>/dev/null; then
    run_startup "$bin/bench_startup" "$work/cold"
    cold=$(median "$work/cold.entry")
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

echo "==> Single-instance check: 200 first starts"
"$bin/bench_single_instance" 200 "$XDG_RUNTIME_DIR" >"$work/single.txt"

echo
bare_start=$(median "$work/bare.entry")
cjk_start=$(median "$work/cjk.entry")
board_start=$(median "$work/board.entry")
report startup_warm_median "$board_start" ms "$bare_start" -
report startup_cjk_floor_median "$cjk_start" ms "$bare_start" -
report startup_warm_ratio_to_bare "$(awk -v a="$board_start" -v b="$bare_start" 'BEGIN { printf "%.2f", a / b }')" x - 1.3
report startup_warm_ratio_to_cjk_floor "$(awk -v a="$board_start" -v b="$cjk_start" 'BEGIN { printf "%.2f", a / b }')" x - 1.1
report startup_launch_to_paint_median "$(median "$work/board.launch")" ms "$(median "$work/bare.launch")" -
if [ "$cold" = "not available" ]; then
    echo "startup_cold: not available (dropping the file cache is not permitted here)"
else
    report startup_cold "$cold" ms "$bare_start" -
fi

bare_keys=$work/bare_keys.txt
board=$work/board.txt
# Lock and socket of a first start, in the runtime folder the start-up runs use.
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

if grep -q 'not available' "$board"; then
    echo "memory: not available on this system"
else
    rss_bare=$(median "$work/bare.rss")
    rss_start=$(median "$work/board.rss")
    rss_before=$(figure peak_rss_after_startup "$board")
    rss_1000=$(figure peak_rss_after_1000_points "$board")
    rss_after=$(figure peak_rss_after_points "$board")
    report memory_peak_after_startup "$rss_start" MB "$rss_bare" 45
    report memory_peak_running_board_after_startup "$rss_before" MB "$rss_bare" 45
    report memory_peak_after_1000_points "$rss_1000" MB "$rss_bare" 45
    report memory_peak_after_${POINTS}_points "$rss_after" MB "$(figure peak_rss_after_keys "$bare_keys")" 45
    report memory_growth_over_points "$(awk -v a="$rss_after" -v b="$rss_before" 'BEGIN { printf "%.1f", a - b }')" MB - 1
fi
