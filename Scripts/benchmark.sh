#!/usr/bin/env bash
# usage: benchmark.sh [FILTER]
# Runs the benchmarks whose names match, as in "core", and prints each figure beside its target, after the machine and
# its load. Then it runs the growth benchmarks among them (their names hold "/growth") once more under callgrind,
# which counts the instructions an item of each size whatever the load. Exits with 1 when a figure falls short.
set -euo pipefail
cd "$(dirname "$0")/.."

Scripts/build.sh release Benchmarks
pattern=${1:-.}

caches=
for cache in /sys/devices/system/cpu/cpu0/cache/index*; do
    type=$(cat "$cache/type")
    [ "$type" != Instruction ] || continue
    size=$(sed 's/K$//' "$cache/size")
    if [ $((size % 1024)) = 0 ]; then size="$((size / 1024)) MiB"; else size="$size KiB"; fi
    name=L$(cat "$cache/level")
    [ "$type" != Data ] || name+=d
    caches+="${caches:+, }$name $size"
done
echo "Processor: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores, caches of a core: $caches"
echo "Memory: $(free -h | awk '/^Mem:/ { print $2 }'); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

IFS=";" read -ra names <build/release/Benchmarks.txt
programs=("${names[@]/#/build/release/bin/}")

status=0
for program in "${programs[@]}"; do
    [ -n "$("$program" --benchmark_list_tests "--benchmark_filter=$pattern" 2>/dev/null)" ] || continue
    basename "$program" .Benchmarks
    Scripts/with-display.sh "$program" "--benchmark_filter=$pattern" || status=1
done

for program in "${programs[@]}"; do
    growth=$("$program" --benchmark_list_tests "--benchmark_filter=$pattern" 2>/dev/null | grep -E '/growth(/|$)' || true)
    [ -n "$growth" ] || continue
    echo "$(basename "$program" .Benchmarks), instructions counted by callgrind"
    output=$(mktemp -d)
    LUMARET_CALLGRIND_OUT=$output/callgrind.out Scripts/with-display.sh \
        valgrind -q --tool=callgrind --collect-atstart=no "--callgrind-out-file=$output/callgrind.out" \
        "$program" "--benchmark_filter=^($(paste -sd'|' <<<"$growth"))\$" || status=1
    rm -rf "$output"
done

echo "Load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
exit $status
