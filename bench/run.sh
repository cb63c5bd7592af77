#!/usr/bin/env bash
# Builds and runs every benchmark of the project. The benchmarks' reports go
# to stderr; the output ends with one line per figure: "name: value unit".
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh" >&2
figures=$(mktemp)
trap 'rm -f "$figures"' EXIT
for program in $(find "$root/build/bench" -type f -name 'bench_*' -perm -u+x | sort); do
    case $(basename "$program") in
    # The office benchmarks run on a desktop of their own, with the office
    # shown and the program owning the X clipboard, as a user meets them.
    bench_office | bench_poll) "$root/scripts/on_desktop.sh" "$program" >>"$figures" ;;
    *) "$program" >>"$figures" ;;
    esac
done
# Benchmarks of whole processes are scripts beside the sources.
for script in $(find "$root/bench" -type f -name 'bench_*.sh' | sort); do
    "$script" "$root/build" >>"$figures"
done
cat "$figures"
