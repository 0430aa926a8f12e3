#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Options are passed on to lumera.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
tools/install_packages.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lumera
exec build/release/bin/lumera "$@"
