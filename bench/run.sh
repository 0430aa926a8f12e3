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
# Since then the pan draws the painted world map under the HUD and the labels, as the game does
# (before, the bench had no map at all). Same bench on the old and the new code, paired runs,
# medians, 1280x640, the software renderer on the window's surface, a busy machine:
#   frames back to back, the map painted meanwhile on its two threads (a pan far faster than a
#   finger, so the coarser tiles stand in for most of it), 4 runs: empty 3.2 ms (7.0 copies of
#   0.46 ms) before, 2.4 ms (5.2 copies) after; crowded 4.2 ms (9.5 copies) before, 2.9 ms
#   (6.3 copies) after; crowded / empty 1.24 to 1.51 before, 1.15 to 1.30 after; worst frame
#   11 to 13 ms before, 4 to 11 ms after (that was before the clear under a covering map went;
#   with it, 3 runs alone: empty 2.2 ms, crowded 2.9 ms, crowded / empty 1.26 to 1.33, worst
#   frame 6.6 to 8.3 ms; copies 0.37 ms; with the map's renderer redrawing only as tiles come,
#   3 runs: empty 1.8 ms (4.1 copies), crowded 2.3 ms (5.0 copies), 1.23 to 1.46, worst 4.3 ms)
#   --painted (the map painted before each frame: the drawing alone), 3 runs: empty 2.0 ms
#   (5.2 copies) before, 1.05 ms (2.2 copies) after; crowded 4.6 ms (12.3 copies) before, 1.7 ms
#   (3.5 copies) after; crowded / empty 1.83 to 2.39 before, 1.58 to 1.79 after
#   What went: the HUD's rounded panels stretched a tinted texture over themselves (now their
#   solid parts are plain fills, split so that rows start on a 16-byte boundary, which SDL
#   fills twelve times faster); the coarser tiles drawn whole under the exact ones; the clear
#   under a map that covers the window; labels measured and projected afresh every frame.
#   Target 1.5 copies: not met (2.2 empty, 3.5 crowded); the map's tiles cost about one copy and
#   the HUD, the labels and the present the rest.
# The game itself, panned back and forth at a continent's height by xdotool for 10 s after the
# name form (1280x640), 3 paired runs: 39 to 44 % of a core before, 8 to 9 % after. Most of the
# 40 % was the map painted again and again: the coarser tiles of the view, held with the exact
# ones, pushed the exact tiles round it out of the cache, so a pan back painted them again.
#
# The window's renderer. Where OpenGL rasterises on the processor (llvmpipe, as under Xvfb), the
# game draws with SDL's software renderer straight into the window's shared memory; LUMERA_RENDERER
# =gpu or =software forces one. Measured side by side under Xvfb, 1280x640, medians:
#   waving tutorial hint (the shop hint of a fresh profile), share of a core, two paired runs:
#     OpenGL 141 / 133 %; SDL software through its OpenGL window texture 101 / 97 %;
#     software on the window's own surface 37 / 32 %; and redrawing only the hand's region 11 / 12 %
#     (target 20 %)
#   crowded pan, per frame: OpenGL 10.6 ms (2.6 of its full-screen copies, 4.0 ms); software
#     through the OpenGL texture 14.5 ms (1.8 copies, 7.9 ms); software on the window surface
#     7.8 ms (7.8 of its copies, which take 1.0 ms; 1.9 of OpenGL's)
#   battle, per frame: 500 units OpenGL 18.5 ms, software 33.0 ms; 2,000 units 53.3 and 86.3 ms.
#     OpenGL keeps about 2.5 cores busy through a battle (46 s of CPU in 18.5 s), the software
#     renderer one (29.5 s in 30 s); two thirds of the software frame is SDL's scaled blits.
#   The software renderer wins the still map, hints, spinners and the pan, in time and in CPU;
#   OpenGL draws battles sooner, with more than twice the CPU.
#
# The first start (window_bench.sh; --start-only measures the starts alone): from the launch to
# the map drawn in full for the first view, the 0.88 s logo included, and from the logo's end to
# it. Under Xvfb, 1280x640, medians of 5 first starts, the code before and after side by side,
# taking turns, on a machine that others kept busy:
#   before the first view's tiles at the screen's scale were painted ahead of the coarser level
#   behind them (and the map counted as drawn in full only once every tile asked for was painted):
#     load 18 on 15 cores 1.19 / 0.19 s; load 24 1.28 / 0.21 s; with 6 busy loops added
#     (load 25 to 28) 2.20 / 1.05 s; the game and 5 busy loops held to 4 cores 2.07 / 0.89 s
#   after: 1.18 / 0.18 s; 1.27 / 0.20 s; 1.41 / 0.24 s; 1.37 / 0.23 s
# Targets: 1.5 s, 0.25 s after the logo. Left after the logo: the loader's chain of loads, one a
# frame (about 0.13 s), and building the main game (15 to 35 ms); the first view is painted
# while the logo plays.
#
# Big battles on the software renderer (game_battle_window, run by window_bench.sh), 1280x640
# under Xvfb: the game before and after, run in turns, six pairs, on a shared machine under a
# load of 5 to 24; each figure is one run's median frame, beside that run's full-window copy
# (2.78 to 2.90 ms in every run):
#   500 units, before 5.93 / 6.29 / 6.30 / 5.67 / 5.81 / 5.87 ms (median 5.9, 2.1 copies); after
#     4.40 / 4.08 / 4.21 / 4.58 / 4.09 / 5.45 ms (median 4.3, 1.5 copies). Target 12 ms.
#   2,000 units, before 26.9 / 24.1 / 24.0 / 24.9 / 27.2 / 29.4 ms (median 25.9, 9.1 copies);
#     after 16.0 / 20.7 / 20.1 / 20.8 / 17.5 / 22.7 ms (median 20.4, 7.2 copies). Target 25 ms.
# The gains: pictures kept in the window surface's byte order, which SDL blends in a loop of its
# own; turned pieces (a unit's swinging arm and legs: a handful of angles, one per frame of a
# clip) kept turned, trimmed to their pixels, instead of turned again at 3 to 4 microseconds a
# piece; an object's place in the shown tree kept rather than walked up at each question. One
# instrumented run with pictures kept through all its timed frames drew 2,000 units in 12.4 ms:
# about 6.4 ms drawing 11,200 sprites, 2.3 ms showing the frame, 1.0 ms the change check over
# every renderer, 0.9 ms listing and sorting them, 2.6 ms in the components' own per-frame work
# and the end of the frame.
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
# Memory over 4 minutes of panning and zooming (1280 x 640, imagery on), with byte-bounded map
# caches against the count-bounded ones before, side by side in one run (software OpenGL then):
# peak 273 MB against 405 (0.67), at the end 213 against 311 (0.69), at the map 197 against 202.
# Then, drawn with SDL's software renderer, the game before and after two changes, run side by
# side in pairs (two pairs and one run alone each; medians, the three runs in brackets): no
# OpenGL loaded where the display can only rasterise it on the processor, and imagery tiles
# kept at the most pixels they are drawn with.
#   at the map                  194.4 -> 119.7 MB   (194.4 198.5 191.9 -> 118.6 125.0 119.7)
#   after a country's height    222.6 -> 157.6 MB   (222.9 222.6 222.3 -> 157.6 163.8 156.0)
#   after panning close in      225.3 -> 155.0 MB   (225.4 224.1 225.3 -> 156.5 152.8 155.0)
#   at the end                  204.6 -> 144.2 MB   (204.8 204.3 204.6 -> 146.1 144.2 143.2)
#   peak (VmHWM)                289.7 -> 180.5 MB   (300.6 289.7 284.3 -> 181.0 179.6 180.5)
# Target: every figure at most 200 MB. Of the drop at the map, 62 MB is OpenGL alone (a start
# to the map, no imagery: 173 MB with the OpenGL probe, 111 MB without; libLLVM alone held 46).
# The peak came from imagery tiles (82 MB of their textures at the heap's peak, by heaptrack): at
# a high latitude a 256-pixel tile is drawn as small as about 110 x 65 pixels. The crowded pan (game_pan_window) is unchanged by them,
# three runs each, medians: empty world 1.53 ms before and after, crowded 2.35 and 2.37 ms,
# crowded / empty 1.45 and 1.53 (noise: the runs of each spread over 0.13 and 0.41).
echo "== memory_bench"
bench/game/memory_bench.sh "${window_args[@]}" || status=1
exit $status
