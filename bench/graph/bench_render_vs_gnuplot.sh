#!/usr/bin/env bash
# Whole-process renders side by side, like for like: Kurvix --render of a .cva
# against gnuplot drawing the same points at the same 794 x 516 size, both as
# broken lines without markers (a second pair with markers on both: gnuplot's
# linespoints). PNG (pngcairo), SVG and PDF (pdfcairo) of ten curves of 1000
# points, PNG of one curve of 10 points, and 100 different files in one call
# (on every core, and with --jobs 1) against one gnuplot script that draws the
# same 100 plots. The runs alternate; Kurvix's median over gnuplot's is printed
# with both medians beside it, and the sizes of the SVG files. Last, the CPU
# time one more pair adds to a batch with one job.
set -euo pipefail
build=${1:?usage: bench_render_vs_gnuplot.sh BUILD_DIR}
kurvix="$build/src/ui/Kurvix"
runs=${RUNS:-21}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

figures="10x1000 1x10 10x1000_markers svg_10x1000 svg_10x1000_size pdf_10x1000 batch_100
    batch_100_jobs1"
if ! command -v gnuplot >/dev/null; then
    for f in $figures; do echo "render_${f}_vs_gnuplot: not measured (gnuplot is not installed)"; done
    echo "render_pair_cpu_ms: not measured (gnuplot is not installed)"
    exit 0
fi

# A curve file and gnuplot data of the same points: $1 curves of $2 points,
# markers shown when $4 is 1, the waves shifted by $5.
make_data() {
    local curves=$1 points=$2 name=$3 markers=$4 shift=${5:-0}
    awk -v curves="$curves" -v points="$points" -v markers="$markers" -v shift="$shift" \
        -v cva="$work/$name.cva" -v dat="$work/$name.dat" 'BEGIN {
        for (k = 1; k <= 10; k++) {
            n = k <= curves ? points : 0
            printf "\" %d\",\"c%d\",\"\",\"\",\" 0\",\" %d\",\" %d\",\"1\",\"1\",\"1\"\r\n", n, k, markers ? 0 : 1, k * 1234567 % 16777215 > cva
            for (i = 1; i <= n; i++) {
                x = i * 0.01; y = k * 10 + 5 * sin(i * 0.013 * k + shift)
                printf "\"%.15g\",\"%.15g\"\r\n", x, y > cva
                printf "%.15g %.15g\n", x, y > dat
            }
            if (n > 0) printf "\n\n" > dat
        }
    }'
}

# The gnuplot commands that draw $1 into $2 on terminal $3, with or without markers ($4).
plot_commands() {
    local name=$1 out=$2 terminal=$3 markers=$4 curves
    curves=$(grep -c '^$' "$work/$name.dat" || true)
    curves=$((curves / 2))
    echo "set terminal $terminal"
    echo "set output '$out'"
    local style="with lines"
    [ "$markers" = 1 ] && style="with linespoints pt 7 ps 0.5"
    echo "plot for [i=0:$((curves - 1))] '$work/$name.dat' index i $style notitle"
}

png_terminal="pngcairo size 794,516"
svg_terminal="svg size 794,516"
pdf_terminal="pdfcairo size 8.2708in,5.375in" # 794 x 516 pixels at 96 dpi

. "$(dirname "${BASH_SOURCE[0]}")/../timing.sh"

# measure NAME KURVIX_ARGUMENTS_FILE GNUPLOT_SCRIPT [RUNS [OPTION ...]]: alternating
# runs, medians; the options go to Kurvix after the pairs.
measure() {
    local name=$1 arguments=$2 script=$3 count=${4:-$runs}
    shift $(($# < 4 ? $# : 4))
    : >"$work/$name.kurvix"
    : >"$work/$name.gnuplot"
    local -a args
    mapfile -t args <"$arguments"
    for _ in $(seq "$count"); do
        local t0 t1
        t0=$(now_us)
        "$kurvix" --render "${args[@]}" "$@" 2>/dev/null
        t1=$(now_us)
        echo $((t1 - t0)) >>"$work/$name.kurvix"
        t0=$(now_us)
        gnuplot "$script" 2>/dev/null
        t1=$(now_us)
        echo $((t1 - t0)) >>"$work/$name.gnuplot"
    done
    local k g
    k=$(median <"$work/$name.kurvix")
    g=$(median <"$work/$name.gnuplot")
    awk -v n="$name" -v k="$k" -v g="$g" 'BEGIN {
        printf "render_%s_vs_gnuplot: %.3f x (Kurvix %.1f ms, gnuplot %.1f ms)\n", n, k / g, k / 1000, g / 1000
    }'
}

# One render of NAME to TYPE on both sides: the argument file and the script.
single() {
    local case=$1 name=$2 type=$3 terminal=$4 markers=$5
    printf '%s\n' "$work/$name.cva" "$work/$case-kurvix.$type" >"$work/$case.args"
    plot_commands "$name" "$work/$case-gnuplot.$type" "$terminal" "$markers" >"$work/$case.gp"
}

make_data 10 1000 lines 0
make_data 10 1000 markers 1
make_data 1 10 small 0
single 10x1000 lines png "$png_terminal" 0
single 1x10 small png "$png_terminal" 0
single 10x1000_markers markers png "$png_terminal" 1
single svg_10x1000 lines svg "$svg_terminal" 0
single pdf_10x1000 lines pdf "$pdf_terminal" 0

# 100 different files: the waves shifted a little for each.
: >"$work/batch_100.args"
: >"$work/batch_100.gp"
for i in $(seq 100); do
    make_data 10 1000 "batch$i" 0 "$(awk -v i="$i" 'BEGIN { print i * 0.05 }')"
    printf '%s\n' "$work/batch$i.cva" "$work/batch$i-kurvix.png" >>"$work/batch_100.args"
    plot_commands "batch$i" "$work/batch$i-gnuplot.png" "$png_terminal" 0 >>"$work/batch_100.gp"
done

measure 10x1000 "$work/10x1000.args" "$work/10x1000.gp"
measure 1x10 "$work/1x10.args" "$work/1x10.gp"
measure 10x1000_markers "$work/10x1000_markers.args" "$work/10x1000_markers.gp"
measure svg_10x1000 "$work/svg_10x1000.args" "$work/svg_10x1000.gp"
measure pdf_10x1000 "$work/pdf_10x1000.args" "$work/pdf_10x1000.gp"
measure batch_100 "$work/batch_100.args" "$work/batch_100.gp" "${BATCH_RUNS:-5}"
measure batch_100_jobs1 "$work/batch_100.args" "$work/batch_100.gp" "${BATCH_RUNS:-5}" --jobs 1

k=$(stat -c %s "$work/svg_10x1000-kurvix.svg")
g=$(stat -c %s "$work/svg_10x1000-gnuplot.svg")
awk -v k="$k" -v g="$g" 'BEGIN {
    printf "render_svg_10x1000_size_vs_gnuplot: %.3f x (Kurvix %d bytes, gnuplot %d bytes)\n", k / g, k, g
}'

# The CPU time (user and system, of every thread) of a batch of 100 pairs with
# one job, less that of its first pair alone, over the 99 more pairs.
cpu_ms() { /usr/bin/time -f "%U %S" "$kurvix" --render "$@" 2>&1 >/dev/null | tail -1 | awk '{ print ($1 + $2) * 1000 }'; }
mapfile -t pairs <"$work/batch_100.args"
: >"$work/pair.cpu"
for _ in $(seq "${BATCH_RUNS:-5}"); do
    all=$(cpu_ms "${pairs[@]}" --jobs 1)
    one=$(cpu_ms "${pairs[@]:0:2}")
    awk -v a="$all" -v o="$one" 'BEGIN { print (a - o) / 99 }' >>"$work/pair.cpu"
done
echo "render_pair_cpu_ms: $(median <"$work/pair.cpu") ms"
