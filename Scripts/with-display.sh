#!/usr/bin/env bash
# usage: with-display.sh COMMAND [ARGUMENT...]
# Runs the command under an X server of its own, so that tests with a real mouse and keyboard can run side by side.
set -euo pipefail

folder=$(mktemp -d)
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1600x1200}x24" -dpi 96 -nolisten tcp -noreset \
    3>"$folder/display" 2>"$folder/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server || true; rm -rf "$folder"' EXIT

read -r number <"$folder/display" || { cat "$folder/log" >&2; exit 1; }
unset WAYLAND_DISPLAY
DISPLAY=":$number" XDG_RUNTIME_DIR=$folder "$@"
