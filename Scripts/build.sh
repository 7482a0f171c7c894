#!/usr/bin/env bash
# usage: build.sh PRESET [TARGET...]
# Installs what is missing and builds the targets, or everything, in build/PRESET.
set -euo pipefail
cd "$(dirname "$0")/.."

preset=$1
shift
Scripts/install-packages.sh
[ -f "build/$preset/build.ninja" ] || cmake --preset "$preset"
cmake --build "build/$preset" ${1:+--target} "$@"
