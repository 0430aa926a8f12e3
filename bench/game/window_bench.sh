#!/usr/bin/env bash
# The game in a real window under a virtual display, where OpenGL runs on the processor (the game
# then chooses SDL's software renderer, unless LUMERA_RENDERER says otherwise): how long
# it takes from the start to the map (less the logo's own length) on a first start and on the
# next, what a still map costs a core, what it costs while hidden, and the peak memory; how long a
# first start takes to a usable map with the logo, and after the logo; what a waving tutorial hint
# costs a core, with the renderer the game chooses and with OpenGL; then battles of 500 and 2,000
# units drawn in a window beside a full-window copy and an empty world (game_battle_window, built
# with the map layer), and a pan over a crowded map beside an empty one and a full-screen copy
# (game_pan_window), each with the game's renderer and again with OpenGL.
# Usage: bench/game/window_bench.sh [--short] [--start-only]
# --short measures each figure over a few seconds and reports without judging (CI runs it on a
# busy machine); the full run measures over 10 s and fails when a figure misses its target.
# --start-only measures the first and the next start alone.
# KEEP_LOGS=DIR keeps the game's logs there.
set -euo pipefail
shopt -s inherit_errexit  # a missing log line ends the bench from inside $(...) too
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="$root/build/release/bin/lumera"
short=0
start_only=0
for arg in "$@"; do
    case "$arg" in
        --short) short=1 ;;
        --start-only) start_only=1 ;;
        *)
            echo "window bench: unknown option $arg" >&2
            exit 2
            ;;
    esac
done
span=10
if ((short)); then span=3; fi

source "$root/bench/game/window_display.sh"
data="$(mktemp -d)"
game=""
cleanup() {
    if [[ -n "$game" ]]; then kill "$game" 2>/dev/null || true; fi
    display_stop
    if [[ -n "${KEEP_LOGS:-}" ]]; then cp "$data"/*.log "$KEEP_LOGS" 2>/dev/null || true; fi
    rm -rf "$data"
}
trap cleanup EXIT
display_start
# The game's own choice of renderer, unless a figure asks for OpenGL (LUMERA_RENDERER=gpu).
unset LUMERA_RENDERER
log=""
started=""

# launch NAME: starts the game on the bench's profile, logging to NAME.log.
launch() {
    log="$data/$1.log"
    started="$(date +%s.%N)"
    "$bin" --data-dir "$data/profile" --no-host --size 1280x640 >"$log" 2>&1 &
    game=$!
}

# Ends the game, which must close cleanly.
quit() {
    kill -TERM "$game"
    local status=0
    wait "$game" || status=$?
    game=""
    if ((status != 0)); then
        echo "window bench: the game ended with status $status"
        cat "$log"
        exit 1
    fi
}

# Seconds since the epoch of the first log line that contains TEXT, waiting up to 30 s for it.
line_time() {
    local text="$1" line=""
    for _ in $(seq 300); do
        line="$(grep -m1 -F "$text" "$log" || true)"
        [[ -n "$line" ]] && break
        if ! kill -0 "$game" 2>/dev/null; then
            echo "window bench: the game ended before \"$text\"" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
    if [[ -z "$line" ]]; then
        echo "window bench: no \"$text\" within 30 s" >&2
        cat "$log" >&2
        exit 1
    fi
    date -d "${line:1:23}" +%s.%N
}


# Arithmetic on decimals.
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }

# Prints the start to the window, the logo's length, the start to the main game shown and to
# its map drawn in full, both less the logo, and the start to the map drawn in full and the end
# of the logo to it.
times() {
    local window logo_shown logo_done main_game map_full logo
    window="$(line_time "drawing with SDL")"
    logo_shown="$(line_time "Logo shown")"
    logo_done="$(line_time "Logo finished")"
    main_game="$(line_time "Main game shown")"
    map_full="$(line_time "World map drawn in full")"
    map_full="$(calc "($map_full > $main_game) ? $map_full : $main_game")"
    logo="$(calc "$logo_done - $logo_shown")"
    echo "$(calc "$window - $started") $logo $(calc "$main_game - $started - $logo")" \
        "$(calc "$map_full - $started - $logo") $(calc "$map_full - $started")" \
        "$(calc "$map_full - $logo_done")"
}

# Busy seconds (user and system) of the game so far.
cpu() { awk -v hz="$(getconf CLK_TCK)" '{print ($14 + $15) / hz}' "/proc/$game/stat"; }

fails=0
# report NAME VALUE UNIT TARGET: prints the figure beside its target (value < target).
report() {
    local verdict="ok"
    if [[ "$2" == "n/a" ]]; then
        verdict="not measured"
    elif awk "BEGIN { exit !($2 >= $4) }"; then
        verdict="MISSED"
        fails=$((fails + 1))
    fi
    printf '  %-40s %9s %-2s (target < %s %s) %s\n' "$1" \
        "$(printf '%.3f' "$2" 2>/dev/null || echo "$2")" "$3" "$4" "$3" "$verdict"
}
# The start figures: the first start makes the profile and the local world; the next is a
# returning player's.
report_starts() {
    printf '  %-40s %9.3f s  logo %.3f s, left out below\n' "first start to window" \
        "$first_window" "$first_logo"
    report "first start to main game shown" "$first_main" s 0.5
    report "first start to map drawn in full" "$first_map" s 0.5
    report "first start to a usable map, with the logo" "$first_usable" s 1.5
    report "  of it from the logo's end to the map" "$first_after" s 0.25
    printf '  %-40s %9.3f s  logo %.3f s, left out below\n' "next start to window" "$window" \
        "$logo"
    report "next start to main game shown" "$main_shown" s 0.5
    report "next start to map drawn in full" "$map_full" s 0.5
}
load_line() { echo "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"; }

launch first
figures="$(times)"
read -r first_window first_logo first_main first_map first_usable first_after <<<"$figures"
quit
launch next
figures="$(times)"
read -r window logo main_shown map_full _ _ <<<"$figures"
if ((start_only)); then
    quit
    echo "game in a window, $(display_renderer "$data/first.log"), starts only; $(load_line)"
    report_starts
    exit $((fails > 0))
fi

sleep 1
still0="$(cpu)"
sleep "$span"
still1="$(cpu)"

id="$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | head -1 || true)"
hidden="n/a"
if [[ -n "$id" ]]; then
    xdotool windowunmap "$id"
    sleep 1
    hidden0="$(cpu)"
    sleep "$span"
    hidden1="$(cpu)"
    xdotool windowmap "$id"
    hidden="$(calc "($hidden1 - $hidden0) * 100 / $span")"
fi
sleep 0.5
peak_kb="$(awk '/VmHWM/ {print $2}' "/proc/$game/status")"
quit

# A new player's first hint: the game on a fresh profile, led through its first step (a name,
# a country, Confirm) to the shop button, where a hand waves and nothing else moves. Its share
# of a core, with the renderer the game chooses and with OpenGL beside it in the same run.
# hint_cpu NAME [ENV...] sets NAME to the share.
hint_cpu() {
    local into="$1"
    shift
    local profile="$data/hint-profile" id
    rm -rf "$profile"
    log="$data/hint.log"
    env "$@" "$bin" --data-dir "$profile" --no-host --size 1280x640 >"$log" 2>&1 &
    game=$!
    line_time "World map drawn in full" >/dev/null
    sleep 1
    id="$(xdotool search --sync --pid "$game" --onlyvisible 2>/dev/null | head -1)"
    # The field, a name, the country list and its first country under F (the typed letter
    # jumps to it, Return picks it), Confirm (window points of the form at 1280 x 640).
    xdotool mousemove --window "$id" 963 351 click 1
    sleep 0.5
    xdotool type --delay 30 "Bencher"
    xdotool key Return
    sleep 0.5
    xdotool mousemove --window "$id" 963 419 click 1
    sleep 1
    xdotool type --delay 30 "F"
    xdotool key Return
    sleep 0.7
    xdotool mousemove --window "$id" 963 513 click 1
    sleep 3
    if [[ -n "${KEEP_LOGS:-}" ]]; then import -window "$id" "$KEEP_LOGS/$into.png" || true; fi
    local c0 c1
    c0="$(cpu)"
    sleep "$span"
    c1="$(cpu)"
    quit
    printf -v "$into" '%s' "$(calc "($c1 - $c0) * 100 / $span")"
}
hint=""
hint_gl=""
hint_cpu hint
hint_cpu hint_gl LUMERA_RENDERER=gpu

# The battle, drawn in a window of its own on the same display, once the map layer is built.
battle_bin="$root/build/release/bin/game_battle_window"
battle_status=0
battle_out=""
if [[ -x "$battle_bin" ]]; then
    battle_args=(--battles 50)
    if ((short)); then battle_args=(--short); fi
    battle_out="$("$battle_bin" "${battle_args[@]}" 2>"$data/battle.log")" || battle_status=$?
    battle_out+=$'\n'"$(LUMERA_RENDERER=gpu "$battle_bin" "${battle_args[@]}" 2>>"$data/battle.log" ||
        true)"
fi

# The crowded pan, on the same display.
pan_bin="$root/build/release/bin/game_pan_window"
pan_status=0
pan_out=""
if [[ -x "$pan_bin" ]]; then
    pan_args=()
    if ((short)); then pan_args=(--short); fi
    pan_out="$("$pan_bin" "${pan_args[@]}" 2>"$data/pan.log")" || pan_status=$?
    pan_out+=$'\n'"$(LUMERA_RENDERER=gpu "$pan_bin" "${pan_args[@]}" 2>>"$data/pan.log" || true)"
fi

echo "game in a window, $(display_renderer "$data/first.log"), ${span} s per CPU figure; $(load_line)"
report_starts
report "still map, share of a core" "$(calc "($still1 - $still0) * 100 / $span")" % 10
report "hidden window, share of a core" "$hidden" % 1
report "waving hint, share of a core" "$hint" % 20
printf '  %-40s %9.3f %%  (OpenGL on the processor, for comparison)\n' \
    "  the same with OpenGL" "$hint_gl"
report "peak memory (VmHWM) at the map" "$(calc "$peak_kb / 1024")" MB 200
if [[ -n "$battle_out" ]]; then
    echo "$battle_out"
    if ((battle_status == 2)); then
        fails=$((fails + 1))
    elif ((battle_status != 0)); then
        echo "window bench: the battle ended with status $battle_status"
        tail -5 "$data/battle.log"
        exit 1
    fi
else
    echo "  (no battle: the map layer is not built)"
fi
if [[ -n "$pan_out" ]]; then
    echo "$pan_out"
    if ((pan_status == 2)); then
        fails=$((fails + 1))
    elif ((pan_status != 0)); then
        echo "window bench: the pan ended with status $pan_status"
        tail -5 "$data/pan.log"
        exit 1
    fi
fi
if ((short)); then
    exit 0
fi
exit $((fails > 0))
