#!/usr/bin/env bash
# Builds the release preset and runs every benchmark, then the game in a real window
# (bench/game/window_bench.sh) and its memory while a player pans and zooms for minutes
# (bench/game/memory_bench.sh). Usage: bench/run.sh [--short]
# --short runs each case briefly, as CI does; the figures are then only a smoke test.
#
# The crowded pan (game_pan_window, run by window_bench.sh) reports its medians beside an empty
# world's pan and one full-screen copy measured in the same run. Measured under Xvfb with
# software OpenGL, 3000 rival cities' labels over Germany, 480 frames:
#   before the labels were thinned and their texts cached whole: crowded / empty 4.44
#     (42.2 ms against 9.5 ms; a full-screen copy 9.3 ms), 95th percentile 1777 ms, worst 2482 ms
#   after: crowded / empty 1.81 (11.3 ms against 6.3 ms; a copy 2.7 ms), worst 39 ms
# Targets: crowded / empty at most 2, no frame over 100 ms.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
short=0
if [[ "${1:-}" == "--short" ]]; then short=1; fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset release >/dev/null
cmake --build --preset release
status=0
for bench in build/release/bin/*_bench; do
    [[ -x "$bench" ]] || continue
    echo "== $(basename "$bench")"
    args=()
    if ((short)); then
        # The battle bench has its own short run; the others are Google Benchmark programs.
        case "$(basename "$bench")" in
            map_battle_bench) args+=(--short) ;;
            *) args+=(--benchmark_min_time=0.01) ;;
        esac
    fi
    "$bench" "${args[@]}" || status=1
done
echo "== window_bench"
window_args=()
if ((short)); then window_args+=(--short); fi
bench/game/window_bench.sh "${window_args[@]}" || status=1
# Memory over 4 minutes of panning and zooming (1280 x 640, software OpenGL, imagery on), with
# byte-bounded map caches against the count-bounded ones before, side by side in one run: peak
# 273 MB against 405 (0.67), at the end 213 against 311 (0.69), at the map 197 against 202.
echo "== memory_bench"
bench/game/memory_bench.sh "${window_args[@]}" || status=1
exit $status
