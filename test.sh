#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the tests. Needs no display, sound card or
# network. Usage: ./test.sh [preset]   (release by default; sanitize for ASan and UBSan)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
preset="${1:-release}"
tools/install_packages.sh
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
