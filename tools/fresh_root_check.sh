#!/usr/bin/env bash
# Proves that packages.txt is complete: makes a minimal Debian 12 root with debootstrap, puts a
# clean copy of a commit in it, and runs ./test.sh there as root with no display, so that
# everything the build and the tests need must come from packages.txt. A developer step, not part
# of CI: it downloads a whole root (a few hundred MiB) and builds from nothing.
#
# Usage: sudo tools/fresh_root_check.sh [commit]     (HEAD by default)
# Needs root and debootstrap. The Debian mirror is the one this machine's apt uses, unless
# LUMERA_MIRROR names another. The root goes in a new folder under /tmp and is removed when the
# tests pass (kept on failure, or always with LUMERA_KEEP_ROOT=1). Runs on the cores this command
# may use: `taskset -c 0-3 tools/fresh_root_check.sh` keeps it to four.
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
commit="${1:-HEAD}"
suite=bookworm

if [[ "$(id -u)" != 0 ]]; then
    echo "fresh root check: run as root (debootstrap, chroot and mounts need it)" >&2
    exit 1
fi
if ! command -v debootstrap >/dev/null; then
    echo "fresh root check: debootstrap is missing (apt-get install debootstrap)" >&2
    exit 1
fi

# The first mirror that this machine's apt takes the suite from, in either sources format.
apt_mirror() {
    local f
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -r "$f" ]] || continue
        awk -v suite="$suite" '
            $1 == "deb" {
                i = 2
                if ($i ~ /^\[/) { while ($i !~ /\]$/) i++; i++ }
                if ($(i + 1) == suite) { print $i; exit }
            }' "$f"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [[ -r "$f" ]] || continue
        awk -v suite="$suite" '
            BEGIN { RS = ""; FS = "\n" }
            {
                types = ""; uris = ""; suites = ""; enabled = "yes"
                for (n = 1; n <= NF; n++) {
                    line = $n
                    if (line ~ /^#/) continue
                    key = tolower(line); sub(/:.*/, "", key)
                    value = line; sub(/^[^:]*:[ \t]*/, "", value)
                    if (key == "types") types = value
                    else if (key == "uris") uris = value
                    else if (key == "suites") suites = value
                    else if (key == "enabled") enabled = tolower(value)
                }
                if (enabled == "no" || (" " types " ") !~ / deb /) next
                if ((" " suites " ") ~ (" " suite " ")) { split(uris, u, /[ \t]+/); print u[1]; exit }
            }' "$f"
    done
}
mirror="${LUMERA_MIRROR:-$(apt_mirror | head -n 1)}"
if [[ -z "$mirror" ]]; then
    echo "fresh root check: found no $suite mirror in /etc/apt; set LUMERA_MIRROR" >&2
    exit 1
fi

root="$(mktemp -d /tmp/lumera-fresh-root.XXXXXX)"
chmod 755 "$root" # the root folder of the new system, which its users must enter
mounted=()
cleanup() {
    local status=$? i
    for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
        umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" || true
    done
    if grep -q " $root[/ ]" /proc/self/mounts; then
        echo "fresh root check: something is still mounted in $root; not removing it" >&2
    elif ((status == 0)) && [[ "${LUMERA_KEEP_ROOT:-0}" != 1 ]]; then
        rm -rf --one-file-system "$root"
    else
        echo "fresh root check: the root is kept in $root"
    fi
    exit $status
}
trap cleanup EXIT

start=$SECONDS
echo "== debootstrap $suite (minbase) into $root"
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log"
    exit 1
}
rm -f "$root.debootstrap.log"
echo "   took $((SECONDS - start)) s"

echo "== clean copy of $(git -C "$repo" rev-parse --short "$commit") into /src/lumera"
mkdir -p "$root/src/lumera"
git -C "$repo" archive --format=tar "$commit" | tar -x -C "$root/src/lumera"

mount_in() { # mount_in TARGET MOUNT-ARGUMENTS...
    local target="$root/$1"
    shift
    mount "$@" "$target"
    mounted+=("$target")
}
mount_in proc -t proc proc
mount_in sys -t sysfs sysfs
mount_in dev --bind /dev
mount_in dev/pts -t devpts -o newinstance,ptmxmode=0666 devpts
mount_in dev/shm -t tmpfs tmpfs

in_root() {
    chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb \
        PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        bash -c "cd /src/lumera && $1"
}

echo "== ./test.sh in the fresh root, as root, with no display"
test_start=$SECONDS
status=0
in_root ./test.sh || status=$?
echo "== ./test.sh ended with status $status after $((SECONDS - test_start)) s" \
    "($((SECONDS - start)) s with debootstrap)"
if ((status == 0)); then
    # CI's window test needs the virtual display and fonts from the same list.
    echo "== the game in a window under a virtual display"
    in_root tools/smoke_window.sh || status=$?
fi
exit $status
