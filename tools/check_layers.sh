#!/usr/bin/env bash
# Checks that includes run one way through the layers:
#   engine < world < rules < net < state < map < screens < tutorial < app
# The build is the one table of layers: each layer's library links the layers it may include, and
# CMake writes the links into the table read here (see lumera_write_include_table in
# cmake/layers.cmake). A source of src/ may include its own layer and the layers its library links
# directly; a source of tests/ or bench/ what its program links, with the test helpers of those
# layers. The links themselves must not run in a circle.
# Usage: tools/check_layers.sh [TABLE]   (build/release/layers.txt by default; configure first)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
table="${1:-$root/build/release/layers.txt}"
if [[ ! -f "$table" ]]; then
    echo "layers: no table at $table; configure the build first (cmake --preset release)" >&2
    exit 2
fi
cd "$root"

declare -A layer_allows allows search
layer_dirs=()
while read -r kind path rest; do
    case "$kind" in
        layer)
            layer_dirs+=("$path")
            layer_allows[$path]="$path $rest"
            ;;
        allow) allows[$path]="${allows[$path]:-} $rest" ;;
        search) search[$path]="${search[$path]:-} $rest" ;;
    esac
done <"$table"

# The layer a path of src/ belongs to: the deepest layer folder holding it.
owner_layer() {
    local best="" dir
    for dir in "${layer_dirs[@]}"; do
        if [[ "$1" == "$dir"/* && ${#dir} -gt ${#best} ]]; then best="$dir"; fi
    done
    echo "$best"
}

# The entry of a table for a file: its own, else its folder's, else the nearest folder above.
lookup() {
    local -n map=$1
    local path="$2"
    while [[ -n "$path" && "$path" != . ]]; do
        if [[ -n "${map[$path]+set}" ]]; then
            echo "${map[$path]}"
            return
        fi
        path="$(dirname "$path")"
    done
}

status=0
fail() {
    echo "$1"
    status=1
}

# The layers' links must allow an order: a circle would let two layers include each other.
if ! for dir in "${layer_dirs[@]}"; do
    for dep in ${layer_allows[$dir]}; do echo "$dep $dir"; done
done | tsort >/dev/null 2>&1; then
    fail "layers: the layers' libraries link one another in a circle"
fi

while IFS= read -r file; do
    dir="$(dirname "$file")"
    if [[ "$file" == src/* ]]; then
        layer="$(owner_layer "$file")"
        if [[ -z "$layer" ]]; then
            fail "$file: no layer's library holds it"
            continue
        fi
        allowed="${layer_allows[$layer]}"
        dirs="src"
    else
        allowed="$(lookup allows "$file")"
        dirs="$(lookup search "$file")"
        if [[ -z "$allowed" ]]; then
            fail "$file: no program builds it or a source beside it"
            continue
        fi
    fi
    while IFS= read -r inc; do
        # The compiler looks beside the including file first, then along its search path.
        found=""
        for base in "$dir" $dirs; do
            if [[ -f "$base/$inc" ]]; then
                found="$(realpath -m --relative-to=. "$base/$inc")"
                break
            fi
        done
        [[ -n "$found" ]] || continue
        if [[ "$found" == src/* ]]; then
            target="$(owner_layer "$found")"
        else
            target="$(dirname "$found")"
            [[ "$target" == "$dir" ]] && continue
        fi
        ok=0
        for a in $allowed; do
            if [[ "$target" == "$a" ]]; then ok=1; fi
        done
        if ((ok == 0)); then
            if [[ "$file" == src/* ]]; then
                fail "$file includes $inc: $layer does not link $target"
            else
                fail "$file includes $inc: its program links nothing of $target"
            fi
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find src tests bench \( -name '*.h' -o -name '*.cpp' \) | sort)
if ((status == 0)); then echo "layers: includes run one way"; fi
exit $status
