# Sourced by the benchmark scripts: a clock and the median of runs.

# The time now, in microseconds.
now_us() { echo $(($(date +%s%N) / 1000)); }

# The median of the numbers on stdin, one per line.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
