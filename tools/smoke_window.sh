#!/usr/bin/env bash
# Starts the game in a real window under a virtual display, lets it reach the map, takes a
# screenshot and closes it. Fails when the game exits by itself or does not end cleanly.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bin="$root/build/release/bin/lumera"
out="${1:-$root/build/release/window-smoke.png}"
data="$(mktemp -d)"
display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x720x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$data"' EXIT
sleep 1
DISPLAY="$display" SDL_AUDIODRIVER=dummy "$bin" --data-dir "$data" --no-host >"$data/out.log" 2>&1 &
game=$!
sleep 8
if ! kill -0 $game 2>/dev/null; then
    echo "window smoke: the game ended by itself"
    cat "$data/out.log"
    exit 1
fi
if command -v import >/dev/null; then
    DISPLAY="$display" import -window root "$out" || true
fi
kill -TERM $game
status=0
wait $game || status=$?
if ((status != 0)); then
    echo "window smoke: the game ended with status $status"
    cat "$data/out.log"
    exit 1
fi
echo "window smoke: the game ran in a window and closed cleanly"
