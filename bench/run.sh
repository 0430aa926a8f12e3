#!/usr/bin/env bash
# Builds the release preset and runs every benchmark. Usage: bench/run.sh [--short]
# --short runs each case briefly, as CI does; the figures are then only a smoke test.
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
    if ((short)); then args+=(--benchmark_min_time=0.01); fi
    "$bench" "${args[@]}" || status=1
done
exit $status
