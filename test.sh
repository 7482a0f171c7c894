#!/usr/bin/env bash
# usage: [PRESET=asan] ./test.sh [CTEST-ARGUMENT...]
# Installs what is missing, builds, and runs the tests: all, or some, as in "./test.sh -L core".
set -euo pipefail
cd "$(dirname "$0")"

preset=${PRESET:-release}
Scripts/build.sh "$preset" ${TARGET:-}
ctest --test-dir "build/$preset" --output-on-failure --no-tests=error -j "$(nproc)" "$@"
