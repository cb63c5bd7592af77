#!/usr/bin/env bash
# Makes the Debian package of the build tree with CPack, as scripts/package.sh
# does for a build of its own, and checks it: lintian finds no error or
# warning, and it holds exactly the files of contents.txt, with their modes.
#   package_builds.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(realpath "$1")
for tool in lintian dpkg-shlibdeps; do
    command -v $tool >/dev/null || { echo "SKIP: $tool is missing (scripts/packages)"; exit 77; }
done

rm -rf "$build/package"
(cd "$build" && cpack -G DEB >"$build/package.log" 2>&1) || { cat "$build/package.log"; exit 1; }
deb=("$build"/package/kurvix_*.deb)
[[ -f "${deb[0]}" ]] || { echo "no package in $build/package"; exit 1; }

fault=0
findings=$(lintian --fail-on none "${deb[0]}" 2>/dev/null | grep -E '^(E|W):' || true)
if [[ -n "$findings" ]]; then
    echo "lintian:"
    echo "$findings"
    fault=1
fi

contents=$(dpkg-deb -c "${deb[0]}" |
    awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $1, $6 ($7 ? " " $7 " " $8 : "") }')
if ! diff <(sort "$here/contents.txt") <(echo "$contents" | sort); then
    echo "the package's files differ from contents.txt (< expected, > made)"
    fault=1
fi

control=$(dpkg-deb -f "${deb[0]}")
for field in "Package: kurvix" "Version: 1.02" \
    "Recommends: libreoffice-calc, libreoffice-writer, libreoffice-l10n-ru, qt6-wayland, xdg-utils"; do
    grep -qxF "$field" <<<"$control" || { echo "control lacks: $field"; fault=1; }
done
# Depends come from the libraries the program, the editor's module and the plugin link, and name
# the SVG plugins the windows' icons need.
for needed in libqt6widgets6 libqt6svg6 libc6 libuno-sal3; do
    grep -qE "^Depends:.*\b$needed\b" <<<"$control" || { echo "Depends lacks $needed"; fault=1; }
done
# The caches are the triggers' work: no maintainer scripts at all.
scripts=$(dpkg-deb --ctrl-tarfile "${deb[0]}" | tar -t | grep -E 'post|pre' || true)
[[ -z "$scripts" ]] || { echo "maintainer scripts: $scripts"; fault=1; }
exit $fault
