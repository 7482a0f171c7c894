#!/usr/bin/env bash
# usage: format.sh [--check]
# Formats all C++ files, or only fails when one is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[ "${1:-}" != --check ] || mode=(--dry-run --Werror)
git ls-files -z '*.h' '*.cpp' '*.inl' | xargs -0 -n 50 -P "$(nproc)" clang-format-16 "${mode[@]}"
