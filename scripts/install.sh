#!/usr/bin/env bash
# Builds Kurvix and installs it for the current user: the program folder
# (the argument, by default ~/Kurvix) with Kurvix and Uninstall, the desktop
# shortcut, the menu group "Kurvix", the file types .cvo and .cva with their
# icons and the desktop database that opens them with Kurvix, and the
# saved-curve folders that Install makes once (it then erases itself).
# The Debian package is scripts/package.sh.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder=$(realpath -m "${1:-$HOME/Kurvix}")
"$root/scripts/setup.sh"
cmake --install "$root/build" --prefix "$folder"
echo "Kurvix is in $folder; run $folder/Uninstall to remove it."
