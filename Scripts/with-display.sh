#!/usr/bin/env bash
# usage: with-display.sh COMMAND [ARGUMENT...]
# Runs the command under an X server and a session bus of its own, so that tests with a real mouse and keyboard can run
# side by side.
set -euo pipefail

folder=$(mktemp -d)
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 "${SCREEN_SIZE:-1600x1200}x24" -dpi 96 -nolisten tcp -noreset \
    3>"$folder/display" 2>"$folder/log" &
server=$!
trap 'kill $server 2>/dev/null; wait $server || true; rm -rf "$folder"' EXIT

# Without a bus address the toolkit's first window has the bus library fork to start one, and under the address
# sanitizer such a child can stop for ever on a lock that another thread held at the fork. The bus listens in the
# folder rather than on an abstract socket, so that it is reached from a test's network namespace too.
cat >"$folder/bus.conf" <<CONFIGURATION
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=$folder</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONFIGURATION
# As root it says on standard error that it may not raise its limit of open files.
printf '#!/bin/sh\nexec dbus-daemon --syslog-only "$@"\n' >"$folder/bus"
chmod +x "$folder/bus"

read -r number <"$folder/display" || { cat "$folder/log" >&2; exit 1; }
unset WAYLAND_DISPLAY
DISPLAY=":$number" XDG_RUNTIME_DIR=$folder \
    dbus-run-session --dbus-daemon="$folder/bus" --config-file="$folder/bus.conf" -- "$@"
