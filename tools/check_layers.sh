#!/usr/bin/env bash
# Checks that includes run one way through the layers:
#   engine < world < rules < net < state < map < screens < tutorial < app
# platform and desktop implement interfaces of the layers below app; the service shares only the
# world data and the catalogs with the client.
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
order=(engine world rules net state map screens tutorial app)
declare -A allowed
for i in "${!order[@]}"; do
    allowed[${order[$i]}]="${order[*]:0:$((i + 1))}"
done
allowed[app]="${order[*]} platform desktop service"
allowed[platform]="engine world platform"
allowed[desktop]="engine world rules net state desktop"
allowed[service]="world rules/catalogs service"
allowed[rules/catalogs]="rules/catalogs"
status=0
while IFS= read -r file; do
    rel="${file#"$src"/}"
    layer="${rel%%/*}"
    [[ "$rel" == rules/catalogs/* ]] && layer="rules/catalogs"
    while IFS= read -r inc; do
        target="${inc%%/*}"
        [[ "$inc" == rules/catalogs/* ]] && target="rules/catalogs"
        [[ -d "$src/$target" || "$target" == rules/catalogs ]] || continue
        ok=0
        for a in ${allowed[$layer]}; do
            if [[ "$target" == "$a" ]]; then ok=1; fi
            # The catalogs are part of the rules: whoever may include rules may include them.
            if [[ "$target" == rules/catalogs && "$a" == rules ]]; then ok=1; fi
        done
        if ((ok == 0)); then
            echo "$rel includes $inc: $layer may not include $target"
            status=1
        fi
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -name '*.h' -o -name '*.cpp')
if ((status == 0)); then echo "layers: includes run one way"; fi
exit $status
