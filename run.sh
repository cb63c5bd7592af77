#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Kurvix with the given arguments.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$root/scripts/setup.sh"
exec "$root/build/src/ui/Kurvix" "$@"
