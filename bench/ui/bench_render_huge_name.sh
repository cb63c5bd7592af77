#!/usr/bin/env bash
# Whole-process renders of one single-curve file to PNG, with a name of 20 MB
# and with a short one: the picture shows only the start of a name, so the
# huge one should cost little more than the file's reading. Medians of the
# alternating runs, and the huge name's over the short one's.
set -euo pipefail
build=${1:?usage: bench_render_huge_name.sh BUILD_DIR}
kurvix="$build/src/ui/Kurvix"
runs=${RUNS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A curve of eleven points named $2.
make_curve() {
    {
        printf '11,"'
        cat "$2"
        printf '","m","m2",0,0,38400\r\n"2"\r\n0\r\n"1"\r\n'
        for i in $(seq 0 10); do printf '"%d","%d"\r\n' "$i" $((i * i)); done
    } >"$1"
}
head -c $((20 * 1024 * 1024)) /dev/zero | tr '\0' 'W' >"$work/huge.name"
printf 'parabola' >"$work/short.name"
make_curve "$work/huge.cvo" "$work/huge.name"
make_curve "$work/short.cvo" "$work/short.name"

. "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"

: >"$work/huge.times" >"$work/short.times"
for _ in $(seq "$runs"); do
    for name in huge short; do
        t0=$(now_us)
        "$kurvix" --render "$work/$name.cvo" "$work/$name.png"
        t1=$(now_us)
        echo $((t1 - t0)) >>"$work/$name.times"
    done
done
huge=$(median <"$work/huge.times")
short=$(median <"$work/short.times")
awk -v h="$huge" -v s="$short" 'BEGIN {
    printf "render_huge_name_ms: %.1f ms\n", h / 1000
    printf "render_short_name_ms: %.1f ms\n", s / 1000
    printf "render_huge_name_vs_short: %.2f x\n", h / s
}'
