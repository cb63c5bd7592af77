#!/usr/bin/env bash
# Installs the package with apt on a clean Debian 12 root (debootstrap, in a
# chroot with a mount namespace of its own), uses it as a new user would, and
# removes it again: nothing of it may be left.
#   package_installs.sh BUILD_DIR
# Needs root, debootstrap and a Debian mirror (KURVIX_DEBIAN_MIRROR, by default
# deb.debian.org); skips without them. About a minute on a good connection.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=("$1"/package/kurvix_*.deb)
skip() {
    echo "SKIP: $*"
    exit 77
}
[[ -f "${deb[0]}" ]] || { echo "no package in $1/package"; exit 1; }
[[ $(id -u) -eq 0 ]] || skip "a chroot needs root"
command -v debootstrap >/dev/null || skip "debootstrap is missing (scripts/packages)"
unshare --mount true 2>/dev/null || skip "no mount namespace can be made here"

work=$(mktemp -d /tmp/kurvix-clean-root.XXXXXX)
trap 'rm -rf --one-file-system "$work"' EXIT
trap 'exit 1' INT TERM
root=$work/root
mirror=${KURVIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# debootstrap and the chroot mount /proc and /sys only inside a mount namespace
# of their own: the mounts go away with it, whatever happens.
if ! unshare --mount --fork debootstrap --variant=minbase bookworm "$root" "$mirror" \
    >"$work/debootstrap.log" 2>&1; then
    tail -5 "$work/debootstrap.log"
    skip "no clean root could be made from $mirror"
fi
cp "${deb[0]}" "$root/kurvix.deb"
cp "$here/package_inside.sh" "$root/package_inside.sh"
unshare --mount --fork sh -c 'mount -t proc proc "$1/proc" && chroot "$1" /bin/bash /package_inside.sh' \
    sh "$root"
