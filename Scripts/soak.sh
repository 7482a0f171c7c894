#!/usr/bin/env bash
# usage: soak.sh SECONDS
# Plays the demo show for SECONDS, twice side by side: once drawn by a live view, and once without a view under the
# thread sanitizer. Art-Net and sACN consoles that come and go send random levels, with a little junk, to every
# universe; snapshots switch; objects are moved, added and removed, and that is undone and redone. Each run has a
# network namespace of its own, so no traffic leaves it.
#
# It reports whether a run hung, and whether its memory or its open files grew in the second half of the run: the
# most of either in the last minute against the most in the minute before the middle (the second minute for short
# runs), as the view's caches fill for the first few minutes. The sanitizer's own memory grows by design, so only
# the run with the view is held to that. Exits with 1 when a run hung, failed, grew, or had a sanitizer report.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:?usage: $0 SECONDS}
((seconds >= 180)) || { echo "$0: a soak takes at least 180 seconds, to compare its second minute with its last" >&2 && exit 2; }
target=EndToEnd.Soak.Tests
Scripts/build.sh fast $target
Scripts/build.sh tsan $target

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

# Samples the process that a run's log names, every 5 seconds, as "SECONDS KILOBYTES FILES", until it ends.
sample() {
    local log=$1 samples=$2 process=""
    while [[ -z $process ]]; do
        [[ ! -e $log.status ]] || return 0
        process=$(sed -n 's/^soak: process \([0-9]*\)$/\1/p' "$log" | head -n 1)
        sleep 1
    done
    local start=$SECONDS
    while [[ -d /proc/$process ]]; do
        local memory files
        memory=$(awk '/^VmRSS:/ { print $2 }' "/proc/$process/status" 2>/dev/null) || break
        files=$(find "/proc/$process/fd" -mindepth 1 -maxdepth 1 2>/dev/null | wc -l)
        [[ -z $memory ]] || echo "$((SECONDS - start)) $memory $files" >>"$samples"
        if grep -q '^soak: hang' "$log" && [[ ! -e $log.stacks ]]; then
            gdb -p "$process" -batch -ex 'thread apply all bt' >"$log.stacks" 2>&1 || true
        fi
        sleep 5
    done
}

# run NAME PRESET FILTER [LAUNCHER...]: one run, in the background.
run() {
    local name=$1 preset=$2 filter=$3
    shift 3
    local log=$folder/$name.log
    : >"$log"
    (
        LUMARET_SOAK_SECONDS=$seconds TSAN_OPTIONS=${TSAN_OPTIONS:-second_deadlock_stack=1} \
            timeout --kill-after=60 $((seconds + 600)) "$@" "build/$preset/bin/$target" --gtest_filter="$filter" \
            >"$log" 2>&1
        echo $? >"$log.status"
    ) &
    sample "$log" "$folder/$name.samples" &
}

# judge NAME HOLD-MEMORY: prints the run's findings, and fails when there are any.
judge() {
    local name=$1 holdsMemory=$2 findings=0
    local log=$folder/$name.log status
    status=$(cat "$log.status")
    echo "== $name"
    grep '^soak: ' "$log" | grep -v '^soak: process' || true
    if grep -q '^soak: hang' "$log" || ((status == 124 || status == 137)); then
        echo "hang: yes"
        [[ ! -e $log.stacks ]] || { echo "stacks:" && grep -E '^(Thread|#[0-9]+ )' "$log.stacks" | head -n 200; }
        findings=1
    else
        echo "hang: no"
    fi
    if grep -q 'WARNING: ThreadSanitizer' "$log"; then
        echo "sanitizer reports: $(grep -c 'WARNING: ThreadSanitizer' "$log")"
        grep -A 30 -m 3 'WARNING: ThreadSanitizer' "$log"
        findings=1
    fi
    if ! grep -q '^\[  PASSED' "$log"; then
        echo "the run failed (exit status $status):"
        tail -n 40 "$log"
        findings=1
    fi

    local samples=$folder/$name.samples
    if [[ -s $samples ]]; then
        local last
        last=$(tail -n 1 "$samples" | cut -d ' ' -f 1)
        # The most in the minute before the run's middle, but not before the second minute, against the most in the
        # last one. The view's caches fill for the first few minutes, so a long run is judged on its second half.
        local middle=$((last / 2 > 120 ? last / 2 : 120))
        read -r memoryBefore filesBefore < <(awk -v to="$middle" '$1 >= to - 60 && $1 < to { if ($2 > m) m = $2; if ($3 > f) f = $3 } END { print m + 0, f + 0 }' "$samples")
        read -r memoryAfter filesAfter < <(awk -v last="$last" '$1 > last - 60 { if ($2 > m) m = $2; if ($3 > f) f = $3 } END { print m + 0, f + 0 }' "$samples")
        echo "memory: $((memoryBefore / 1024)) MiB in minute $((middle / 60)), $((memoryAfter / 1024)) MiB in the last"
        echo "open files: $filesBefore in minute $((middle / 60)), $filesAfter in the last"
        echo "memory by minute, in MiB: $(awk '{ m = int($1 / 60); if ($2 > peak[m]) peak[m] = $2; if (m > n) n = m }
            END { for (i = 0; i <= n; ++i) printf "%d ", peak[i] / 1024 }' "$samples")"
        # A few MiB come and go with the allocator's pools.
        local grown=$((memoryAfter > memoryBefore + memoryBefore / 50 + 4096))
        if ((holdsMemory && grown)); then
            echo "memory grew: yes"
            findings=1
        elif ((holdsMemory)); then
            echo "memory grew: no"
        fi
        if ((filesAfter > filesBefore)); then
            echo "open files grew: yes"
            findings=1
        else
            echo "open files grew: no"
        fi
    fi
    return $findings
}

run view fast 'SoakWithTheView.*' Scripts/with-display.sh
run sanitized tsan 'Soak.WithoutTheView'
wait

status=0
judge view 1 || status=1
judge sanitized 0 || status=1
exit $status
