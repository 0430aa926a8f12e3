#!/usr/bin/env bash
# Starts the game in a real window under a virtual display and waits until it has reached the
# map: the log says the main game is shown and the world map is drawn in full. Then it takes a
# screenshot of the whole display, which must show a picture (many colours, not one flat fill),
# and closes the game, which must end cleanly. Each failure prints one line starting with
# "window smoke: FAILED" and the game's log.
#
# Usage: tools/smoke_window.sh [screenshot.png] [extra arguments for the game...]
# The extra arguments (such as --server URL) go to the game as they stand.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="${LUMERA_BIN:-$root/build/release/bin/lumera}"
out="${1:-$root/build/release/window-smoke.png}"
shift || true
# How long the game may take to reach the map.
wait_seconds="${SMOKE_WAIT_SECONDS:-90}"

for tool in Xvfb import identify; do
    if ! command -v "$tool" >/dev/null; then
        echo "window smoke: FAILED: $tool is missing (tools/install_packages.sh installs it)"
        exit 1
    fi
done
if [[ ! -x "$bin" ]]; then
    echo "window smoke: FAILED: no game at $bin (build it first)"
    exit 1
fi

source "$root/bench/game/window_display.sh"
data="$(mktemp -d)"
log="$data/out.log"
game=""
cleanup() {
    if [[ -n "$game" ]] && kill -0 "$game" 2>/dev/null; then
        kill -KILL "$game" 2>/dev/null || true
    fi
    display_stop
    rm -rf "$data"
}
trap cleanup EXIT

fail() {
    echo "window smoke: FAILED: $*"
    echo "--- the game's log ---"
    cat "$log" 2>/dev/null || true
    echo "--- end of the game's log ---"
    exit 1
}

display_start 2>"$data/display.err" || fail "$(cat "$data/display.err")"

"$bin" --data-dir "$data" --no-host "$@" >"$log" 2>&1 &
game=$!

# Both lines must appear: the loader handed over to the main game, and its map was drawn.
reached=false
deadline=$((SECONDS + wait_seconds))
while ((SECONDS < deadline)); do
    if ! kill -0 "$game" 2>/dev/null; then
        status=0
        wait "$game" || status=$?
        game=""
        fail "the game ended by itself with status $status before it reached the map"
    fi
    if grep -q "Main game shown" "$log" && grep -q "World map drawn in full" "$log"; then
        reached=true
        break
    fi
    sleep 0.5
done
if ! $reached; then
    grep -q "Main game shown" "$log" || fail "the game did not reach the main game in ${wait_seconds} s" \
        "(no \"Main game shown\" in its log)"
    fail "the main game's map was not drawn in ${wait_seconds} s (no \"World map drawn in full\" in its log)"
fi
# A moment for the interface over the map to be drawn too.
sleep 2

mkdir -p "$(dirname "$out")"
rm -f "$out"
import -window root "$out" 2>"$data/import.err" ||
    fail "no screenshot of the window could be taken: $(cat "$data/import.err")"
why="$(display_shows_picture "$out")" || fail "$why"

kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""
if ((status != 0)); then
    fail "the game ended with status $status when asked to close"
fi
echo "window smoke: the game reached the map in a window ($out) and closed cleanly"
