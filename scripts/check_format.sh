#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from clang-format's output with the
# committed .clang-format, and lists the files that do. With --fix, formats them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ ${1:-} == --fix ]]; then
    exec clang-format -i "${files[@]}"
fi
if ! report=$(clang-format --dry-run -Werror "${files[@]}" 2>&1); then
    grep -o '^[^:]*\.\(cpp\|h\):[0-9]*:[0-9]*: error' <<<"$report" | cut -d: -f1 | sort -u |
        sed 's/^/not formatted: /'
    echo "Run scripts/check_format.sh --fix to format them." >&2
    exit 1
fi
