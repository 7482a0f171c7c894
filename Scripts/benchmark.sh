#!/usr/bin/env bash
# usage: benchmark.sh [FILTER]
# Runs the benchmarks whose names match, as in "core", and prints each figure beside its target.
# Exits with 1 when one falls short.
set -euo pipefail
cd "$(dirname "$0")/.."

Scripts/build.sh release Benchmarks
filter=--benchmark_filter=${1:-.}
status=0
for program in build/release/bin/*.Benchmarks; do
    [ -n "$("$program" --benchmark_list_tests "$filter" 2>/dev/null)" ] || continue
    basename "$program" .Benchmarks
    Scripts/with-display.sh "$program" "$filter" || status=1
done
exit $status
