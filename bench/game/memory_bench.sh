#!/usr/bin/env bash
# The game's memory while a player pans and zooms for minutes in a real window under a virtual
# display, drawn with the renderer the game chooses there (without a GPU, textures live in
# ordinary memory whichever it is), with imagery
# tiles from a stand-in tile server on loopback (tile_server.py). The mouse drags the map and its
# wheel pinches, over many places and every height from the whole world to a town. Reports the
# resident memory (VmRSS) at the map, after panning at a country's height, after panning close
# in, at the end, and its peak (VmHWM), each against 200 MB.
# Usage: bench/game/memory_bench.sh [--short] [--minutes N]
# --short drives for about a minute and reports without judging; the full run drives for four
# minutes (or N) and fails when a figure misses 200 MB. KEEP_LOGS=DIR keeps the logs and the
# memory samples (seconds, VmRSS in kB) there, with a screenshot taken close in. WRAP="heaptrack
# -o FILE" (or another tool that runs the game as its child's exec) runs the game under it, to
# see who holds the memory; the figures are then the tool's and the game's together.
set -euo pipefail
shopt -s inherit_errexit
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${BIN:-$root/build/release/bin/lumera}"  # BIN=another build of the game, to compare
short=0
minutes=4
while (($#)); do
    case "$1" in
        --short) short=1; minutes=1 ;;
        --minutes) minutes="$2"; shift ;;
        *) echo "usage: $0 [--short] [--minutes N]" >&2; exit 2 ;;
    esac
    shift
done
target_mb=200

source "$root/bench/game/window_display.sh"
data="$(mktemp -d)"
game=""
server=""
sampler=""
cleanup() {
    if [[ -n "$sampler" ]]; then kill "$sampler" 2>/dev/null || true; fi
    if [[ -n "$game" ]]; then kill "$game" 2>/dev/null || true; fi
    if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; fi
    display_stop
    if [[ -n "${KEEP_LOGS:-}" ]]; then
        cp "$data"/*.log "$data"/rss.txt "$data"/*.png "$KEEP_LOGS" 2>/dev/null || true
    fi
    rm -rf "$data"
}
trap cleanup EXIT
display_start

python3 "$root/bench/game/tile_server.py" "$data/served.txt" >"$data/port.txt" &
server=$!
for _ in $(seq 50); do
    [[ -s "$data/port.txt" ]] && break
    sleep 0.1
done
port="$(head -1 "$data/port.txt")"

# The renderer the game chooses for this display (LUMERA_RENDERER=gpu measures OpenGL instead).
log="$data/game.log"
${WRAP:-} "$bin" --data-dir "$data/profile" --no-host --size 1280x640 \
    --tile-url "http://127.0.0.1:$port/tiles/{z}/{x}/{y}.png" >"$log" 2>&1 &
game=$!
launched=$game
# Under a wrapper, the game is the wrapper's descendant named lumera.
if [[ -n "${WRAP:-}" ]]; then
    for _ in $(seq 100); do
        found=""
        queue=("$launched")
        while ((${#queue[@]})); do
            pid="${queue[0]}"
            queue=("${queue[@]:1}")
            if [[ "$(cat "/proc/$pid/comm" 2>/dev/null)" == lumera ]]; then found="$pid"; break; fi
            mapfile -t -O "${#queue[@]}" queue < <(ps -o pid= --ppid "$pid" | tr -d ' ')
        done
        if [[ -n "$found" ]]; then game="$found"; break; fi
        sleep 0.1
    done
fi

# Waits up to 60 s for a log line that contains TEXT.
wait_line() {
    for _ in $(seq 600); do
        grep -qF "$1" "$log" && return 0
        if ! kill -0 "$game" 2>/dev/null; then
            echo "memory bench: the game ended before \"$1\"" >&2
            cat "$log" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "memory bench: no \"$1\" within 60 s" >&2
    cat "$log" >&2
    exit 1
}
wait_line "Main game shown"
wait_line "World map drawn in full"
sleep 2

rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$game/status"; }
hwm_kb() { awk '/VmHWM/ {print $2}' "/proc/$game/status"; }
mb() { awk "BEGIN { printf \"%.1f\", $1 / 1024 }"; }
begun="$(date +%s.%N)"
(
    while kill -0 "$game" 2>/dev/null; do
        echo "$(awk "BEGIN { printf \"%.1f\", $(date +%s.%N) - $begun }") $(rss_kb)"
        sleep 0.5
    done
) >"$data/rss.txt" 2>/dev/null &
sampler=$!

id="$(xdotool search --pid "$game" --onlyvisible 2>/dev/null | head -1 || true)"
if [[ -z "$id" ]]; then
    echo "memory bench: no window of the game" >&2
    exit 1
fi
eval "$(xdotool getwindowgeometry --shell "$id")"  # X, Y, WIDTH, HEIGHT
# The middle of the map left of the first start's form and above the guide's bubble.
cx=$((X + WIDTH * 35 / 100))
cy=$((Y + HEIGHT * 40 / 100))

# wheel N X Y: N notches at the window point (x, y); up zooms in, negative zooms out.
wheel() {
    local n="$1" button=4
    xdotool mousemove "$((X + $2))" "$((Y + $3))"
    if ((n < 0)); then button=5; n=$((-n)); fi
    for _ in $(seq "$n"); do
        xdotool click "$button"
        sleep 0.06
    done
    sleep 0.8  # the pinch ends and the gesture's caches follow
}

# drag DX DY: a one-finger pan from (cx, cy) by (dx, dy) pixels, in steps.
drag() {
    local steps=12 i
    xdotool mousemove "$cx" "$cy" mousedown 1
    for i in $(seq "$steps"); do
        xdotool mousemove "$((cx + $1 * i / steps))" "$((cy + $2 * i / steps))"
        sleep 0.016
    done
    xdotool mouseup 1
    sleep 0.5
}

# Pans round a loop at the present height: right, down, left, up and across.
pan_round() {
    drag 400 0
    drag 0 200
    drag -400 0
    drag -400 0
    drag 0 -200
    drag 0 -200
    drag 400 0
    drag 400 200
}

# The whole world again (many notches out, clamped at the highest camera).
zoom_out_fully() {
    wheel -30 "$((cx - X))" "$((cy - Y))"
}

map_kb="$(rss_kb)"
if [[ -n "${KEEP_LOGS:-}" ]]; then cp "/proc/$game/smaps" "$KEEP_LOGS/smaps-map.txt"; fi
# A country's height over Europe, then panned round.
wheel 6 "$((WIDTH * 50 / 100))" "$((HEIGHT * 28 / 100))"
pan_round
pan_round
country_kb="$(rss_kb)"
# Close in and panned round there.
wheel 6 "$((cx - X))" "$((cy - Y))"
pan_round
pan_round
close_kb="$(rss_kb)"
# Figures of a window that shows nothing would be no player's: the close view must be drawn.
close_shot="$data/close.png"
import -window root "$close_shot" 2>/dev/null || true
if ! why="$(display_shows_picture "$close_shot")"; then
    echo "memory bench: close in, $why" >&2
    exit 1
fi

# Then for the rest of the time: a place of the world, zoomed into by a varying depth, panned
# round at two heights, and out to the whole world again.
places=("30 25" "20 40" "50 28" "42 40" "55 20" "25 52" "45 45" "35 15" "15 30" "58 35")
deadline="$(awk "BEGIN { print $(date +%s) + $minutes * 60 }")"
round=0
while (($(date +%s) < deadline)); do
    read -r px py <<<"${places[$((round % ${#places[@]}))]}"
    depth=$((4 + round % 5))
    zoom_out_fully
    wheel "$depth" "$((WIDTH * px / 100))" "$((HEIGHT * py / 100))"
    pan_round
    wheel "$((2 + round % 4))" "$((cx - X))" "$((cy - Y))"
    pan_round
    wheel -3 "$((cx - X))" "$((cy - Y))"
    drag -300 -150
    drag 300 150
    round=$((round + 1))
done
sleep 2
final_kb="$(rss_kb)"
peak_kb="$(hwm_kb)"
if [[ -n "${KEEP_LOGS:-}" ]]; then cp "/proc/$game/smaps" "$KEEP_LOGS/smaps-end.txt"; fi
served="$(cat "$data/served.txt" 2>/dev/null || echo 0)"
kill -TERM "$game"
status=0
wait "$launched" || status=$?
game=""
if ((status != 0)); then
    echo "memory bench: the game ended with status $status"
    tail -20 "$log"
    exit 1
fi

fails=0
report() {
    local verdict="ok"
    if awk "BEGIN { exit !($2 > $target_mb * 1024) }"; then
        verdict="MISSED"
        fails=$((fails + 1))
    fi
    printf '  %-44s %7s MB (target <= %s MB) %s\n' "$1" "$(mb "$2")" "$target_mb" "$verdict"
}
echo "memory while panning and zooming in a window, $(display_renderer "$log"), $minutes min," \
    "$round rounds of places, $served imagery tiles served;" \
    "load average $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
report "resident at the map (VmRSS)" "$map_kb"
report "after panning at a country's height" "$country_kb"
report "after panning close in" "$close_kb"
report "at the end (VmRSS)" "$final_kb"
report "peak (VmHWM)" "$peak_kb"
if ((short)); then
    exit 0
fi
exit $((fails > 0))
