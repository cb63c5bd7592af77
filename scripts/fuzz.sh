#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (curve files and data
# files) with clang (address and undefined-behaviour sanitizers) into
# build/fuzz and runs each for a bounded time, all at once. Usage: scripts/fuzz.sh [seconds per target, default 30].
# Exits non-zero when a target finds a crash; the crashing input is kept in
# build/fuzz/<target>/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-30}
out="$root/build/fuzz"
mkdir -p "$out"

flags=(-std=c++20 -g -O1 -fPIC -fno-omit-frame-pointer -fsanitize=address,undefined
       -fno-sanitize-recover=undefined $(pkg-config --cflags Qt6Core)
       -I"$root/src/common" -I"$root/src/model" -I"$root/src/files")
sources=("$root"/src/common/*.cpp "$root"/src/model/*.cpp "$root"/src/files/*.cpp)

# The library code once, without the fuzzer's main.
objects=()
for src in "${sources[@]}"; do
    obj="$out/$(basename "$(dirname "$src")")_$(basename "$src" .cpp).o"
    objects+=("$obj")
    if [[ ! -f "$obj" || "$src" -nt "$obj" || -n $(find "$root/src" -name '*.h' -newer "$obj") ]]; then
        clang++ "${flags[@]}" -fsanitize=fuzzer-no-link -c "$src" -o "$obj" &
    fi
done
wait

targets=(fuzz_curve_file:cvo fuzz_all_curves_file:cva fuzz_data_file:csv fuzz_path_bytes:cvo)
pids=()
for entry in "${targets[@]}"; do
    name=${entry%%:*} ext=${entry##*:}
    clang++ "${flags[@]}" -fsanitize=fuzzer "$root/tests/files/fuzz/$name.cpp" "${objects[@]}" \
        $(pkg-config --libs Qt6Core) -o "$out/$name"
    work="$out/$name"_run
    rm -rf "$work" && mkdir -p "$work/corpus"
    cp "$root"/tests/files/fixtures/*."$ext" "$work/corpus/"
    (cd "$work" && "$out/$name" -max_total_time="$seconds" -max_len=65536 -timeout=10 \
        -print_final_stats=1 corpus >"$work/log.txt" 2>&1) &
    pids+=($!)
done

status=0
for i in "${!pids[@]}"; do
    name=${targets[$i]%%:*}
    if wait "${pids[$i]}"; then
        echo "$name: $(grep -E '^stat::number_of_executed_units' "$out/${name}_run/log.txt" | awk '{print $2}') runs in ${seconds} s, no crash"
    else
        echo "$name: FAILED, see $out/${name}_run/log.txt" >&2
        tail -40 "$out/${name}_run/log.txt" >&2
        status=1
    fi
done
exit $status
