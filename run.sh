#!/usr/bin/env bash
# usage: [PROGRAM=lumaret] ./run.sh [ARGUMENT...]
# Installs what is missing, builds, and starts the program with the demo show. "lumaret" asks for a project file.
set -euo pipefail
root=$(dirname "$0")

program=${PROGRAM:-lumaret-demo}
"$root/Scripts/build.sh" release "$program"
exec "$root/build/release/$program" "$@"
