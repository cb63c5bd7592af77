#!/usr/bin/env bash
# Builds the Debian package of the tree in build-package/ (a build of its own,
# with Debian's build flags, no tests) and prints the .deb's path as its last
# line. Installs the Debian packages of scripts/packages that are missing.
#   scripts/package.sh            # build-package/package/kurvix_<version>_<arch>.deb
#   sudo apt install ./build-package/package/kurvix_*.deb
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${KURVIX_PACKAGE_BUILD:-$root/build-package}
"$root/scripts/setup.sh" --packages-only

# The flags Debian builds its packages with: hardening included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKURVIX_TESTS=OFF \
    -DKURVIX_BENCH=OFF -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
    -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j"${KURVIX_JOBS:-$(nproc)}" >/dev/null
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
deb=("$build"/package/kurvix_*.deb)
[[ -f "${deb[0]}" ]] || { echo "package.sh: no package was made" >&2; exit 1; }
echo "${deb[0]}"
