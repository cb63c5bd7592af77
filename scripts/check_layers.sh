#!/usr/bin/env bash
# Fails when a target of the configured build tree (build/, or the folder
# given) includes a header of a target it does not link, or links a library of
# the tree whose headers it never includes; prints one line per finding.
# scripts/check_layers.py says how headers are given to targets; the accepted
# findings are listed, each with its reason, in scripts/check_layers.allow.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
allow=${2:-$root/scripts/check_layers.allow}
[[ -f "$build/CMakeCache.txt" ]] || { echo "not a configured build tree: $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The file API's codemodel, with a query of this script's own, and the direct
# links with their kind (graphviz), from one more configure of the tree.
mkdir -p "$build/.cmake/api/v1/query/client-kurvix-layers"
touch "$build/.cmake/api/v1/query/client-kurvix-layers/codemodel-v2"
cmake --graphviz="$work/targets.dot" "$build" >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; exit 2; }
python3 "$root/scripts/check_layers.py" "$build" "$work/targets.dot" --allow "$allow"
