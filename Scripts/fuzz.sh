#!/usr/bin/env bash
# usage: Scripts/fuzz.sh SECONDS [TARGET...]
# Builds the libFuzzer targets (the fuzz preset: clang with the address and undefined-behaviour sanitizers), seeds
# them from the program's own writers and from Fuzz/Corpus, and runs each for SECONDS, at most 8 side by side. The
# inputs that they find interesting stay in build/fuzz/FuzzCorpus, so that the next run goes on from them. Exits with
# 1 when one finds a crash, a hang, a leak or an allocation above 2 GiB. The input that did it and the log are in
# build/fuzz/FuzzRun/Findings/TARGET; replay it with build/fuzz/bin/Fuzz.TARGET FILE, and once the reader is mended,
# add it to Fuzz/Corpus/TARGET, which the tests replay.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: Scripts/fuzz.sh SECONDS [TARGET...]}
shift
readonly parallel=8 memory_mb=2048 input_timeout_s=60

Scripts/build.sh fuzz FuzzTargets FuzzSeeds >/dev/null
build=build/fuzz
run=$build/FuzzRun
corpus=$build/FuzzCorpus
rm -rf "$run"
mkdir -p "$run/Seeds"
export ASAN_OPTIONS=intercept_tls_get_addr=0:detect_leaks=1
export LSAN_OPTIONS=print_suppressions=0:suppressions=$PWD/Tests/Support/leaks.supp
export UBSAN_OPTIONS=print_stacktrace=1
ASAN_OPTIONS=detect_leaks=0 "$build/bin/FuzzSeeds" "$run/Seeds"

targets=("$@")
[ ${#targets[@]} -gt 0 ] || IFS=";" read -ra targets <"$build/FuzzTargets.txt" || true

fuzz() {
    local target=$1
    local findings=$run/Findings/$target
    mkdir -p "$corpus/$target" "$findings"
    local corpora=("$corpus/$target" "$run/Seeds/$target")
    [ -d "Fuzz/Corpus/$target" ] && corpora+=("Fuzz/Corpus/$target")
    # New inputs go to the first folder.
    "$build/bin/Fuzz.$target" -max_total_time="$seconds" -rss_limit_mb=$memory_mb -malloc_limit_mb=$memory_mb \
        -timeout=$input_timeout_s -artifact_prefix="$findings/" -print_final_stats=1 "${corpora[@]}" \
        >"$run/$target.log" 2>&1
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge $parallel ]; do wait -n || true; done
    echo "Fuzzing $target for $seconds s"
    (fuzz "$target" && echo 0 >"$run/$target.status" || echo $? >"$run/$target.status") &
done
wait

found=0
for target in "${targets[@]}"; do
    code=$(cat "$run/$target.status")
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$run/$target.log" | grep -o '[0-9]*$' || echo '?')
    if [ "$code" != 0 ] || [ -n "$(ls -A "$run/Findings/$target")" ]; then
        echo "$target: FOUND a fault after $runs inputs (exit $code); see $run/$target.log and $run/Findings/$target"
        cp "$run/$target.log" "$run/Findings/$target/"
        found=1
    else
        echo "$target: clean after $runs inputs"
    fi
done
exit $found
