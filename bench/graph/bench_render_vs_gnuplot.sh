#!/usr/bin/env bash
# Whole-process renders side by side: Kurvix --render of a .cva to PNG against
# gnuplot drawing the same points with "smooth csplines" to a 790 x 512 pngcairo
# PNG, for ten curves of 1000 points and for one curve of 10 points. The runs
# alternate; the medians and Kurvix's median over gnuplot's are printed.
set -euo pipefail
build=${1:?usage: bench_render_vs_gnuplot.sh BUILD_DIR}
kurvix="$build/src/ui/Kurvix"
runs=${RUNS:-15}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! command -v gnuplot >/dev/null; then
    echo "render_10x1000_vs_gnuplot: not measured (gnuplot is not installed)"
    echo "render_1x10_vs_gnuplot: not measured (gnuplot is not installed)"
    exit 0
fi

# Curve files and gnuplot data of the same points: $1 curves of $2 points.
make_data() {
    local curves=$1 points=$2 name=$3
    awk -v curves="$curves" -v points="$points" -v cva="$work/$name.cva" -v dat="$work/$name.dat" 'BEGIN {
        for (k = 1; k <= 10; k++) {
            n = k <= curves ? points : 0
            printf "\" %d\",\"c%d\",\"\",\"\",\" 0\",\" 0\",\" %d\",\"2\",\" 0\",\"1\"\r\n", n, k, k * 1234567 % 16777215 > cva
            for (i = 1; i <= n; i++) {
                x = i * 0.01; y = k * 10 + 5 * sin(i * 0.013 * k)
                printf "\"%.15g\",\"%.15g\"\r\n", x, y > cva
                printf "%.15g %.15g\n", x, y > dat
            }
            if (n > 0) printf "\n\n" > dat
        }
    }'
    cat >"$work/$name.gp" <<GP
set terminal pngcairo size 790,512
set output '$work/$name-gnuplot.png'
plot for [i=0:$((curves - 1))] '$work/$name.dat' index i smooth csplines with lines notitle
GP
}

now_ms() { echo $(( $(date +%s%N) / 1000 )); } # microseconds, despite the name's use below

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

measure() {
    local name=$1
    : >"$work/$name.kurvix" >"$work/$name.gnuplot"
    for _ in $(seq "$runs"); do
        local t0 t1
        t0=$(now_ms); "$kurvix" --render "$work/$name.cva" "$work/$name-kurvix.png" 2>/dev/null; t1=$(now_ms)
        echo $((t1 - t0)) >>"$work/$name.kurvix"
        t0=$(now_ms); gnuplot "$work/$name.gp" 2>/dev/null; t1=$(now_ms)
        echo $((t1 - t0)) >>"$work/$name.gnuplot"
    done
    local k g
    k=$(median <"$work/$name.kurvix")
    g=$(median <"$work/$name.gnuplot")
    awk -v n="$name" -v k="$k" -v g="$g" 'BEGIN {
        printf "render_%s_kurvix_ms: %.1f ms\n", n, k / 1000
        printf "render_%s_gnuplot_ms: %.1f ms\n", n, g / 1000
        printf "render_%s_vs_gnuplot: %.2f x\n", n, k / g
    }'
}

make_data 10 1000 10x1000
make_data 1 10 1x10
measure 10x1000
measure 1x10
