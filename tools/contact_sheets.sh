#!/usr/bin/env bash
# One contact sheet per window size from the screenshots the look tests save (their names end in
# _WIDTHxHEIGHT.png; LUMERA_SHOTS names the folder they go to), each picture labelled with its
# name, so that every view at a size can be looked at side by side.
#
#   LUMERA_SHOTS=/tmp/shots ctest --preset release -R "screens_tests|play_touch_look"
#   tools/contact_sheets.sh /tmp/shots /tmp/sheets     # /tmp/sheets/sheet_1280x640.png, ...
set -euo pipefail

if (($# != 2)); then
    echo "usage: $0 SHOTS_DIR OUT_DIR" >&2
    exit 2
fi
shots=$1
out=$2
command -v montage >/dev/null || {
    echo "montage (ImageMagick) is missing: see packages.txt" >&2
    exit 1
}
mkdir -p "$out"
small=$(mktemp -d)
trap 'rm -rf "$small"' EXIT

mapfile -t sizes < <(find "$shots" -maxdepth 1 -name '*_[0-9]*x[0-9]*.png' -printf '%f\n' |
    sed -E 's/.*_([0-9]+x[0-9]+)\.png$/\1/' | sort -u)
if ((${#sizes[@]} == 0)); then
    echo "no screenshots named *_WIDTHxHEIGHT.png in $shots" >&2
    exit 1
fi

for size in "${sizes[@]}"; do
    w=${size%x*}
    h=${size#*x}
    # Tiles of about 480 pixels on their longer side; upright windows in more columns.
    if ((w >= h)); then
        tile="480x$((480 * h / w))"
        columns=4
    else
        tile="$((480 * w / h))x480"
        columns=8
    fi
    # Each picture made small first: the whole set at full size exceeds ImageMagick's limits.
    pictures=()
    while IFS= read -r file; do
        name=$(basename "$file" "_${size}.png")
        convert "$file" -resize "$tile" "$small/$name.png"
        pictures+=("$small/$name.png")
    done < <(find "$shots" -maxdepth 1 -name "*_${size}.png" | sort)
    sheet="$out/sheet_${size}.png"
    montage "${pictures[@]}" -set label '%t' -font DejaVu-Sans \
        -pointsize 14 -geometry "${tile}+6+6" -tile "${columns}x" -background '#1b2430' \
        -fill white "$sheet"
    echo "$sheet: ${#pictures[@]} pictures"
    rm -f "$small"/*.png
done
