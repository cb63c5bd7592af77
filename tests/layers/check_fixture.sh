#!/usr/bin/env bash
# scripts/check_layers.sh on the fixture tree: it fails, with one line for
# each planted mismatch and nothing else.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake -S "$here/fixture" -B "$work/build" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log"; exit 1; }
status=0
"$here/../../scripts/check_layers.sh" "$work/build" "$here/fixture.allow" >"$work/found.txt" ||
    status=$?
if [[ $status -ne 1 ]]; then
    echo "check_layers.sh exited with $status, not 1"
    cat "$work/found.txt"
    exit 1
fi
diff -u "$here/expected.txt" "$work/found.txt"
