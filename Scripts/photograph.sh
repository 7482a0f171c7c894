#!/usr/bin/env bash
# usage: photograph.sh
# Renews the pictures of the demo show that the repository holds: the thumbnails of its looks, and the README's
# screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

stills=$(mktemp -d)
trap 'rm -rf "$stills"' EXIT

Scripts/build.sh release Tools.DemoShow.Tests
LUMARET_PICTURES=$stills build/release/bin/Tools.DemoShow.Tests --gtest_filter='*EveryLook*'
mogrify -path Tools/DemoShow/Generator/Thumbnails -format jpg -resize 320x180 -strip -quality 88 "$stills"/*.png

Scripts/build.sh release lumaret-demo
XDG_CONFIG_HOME=$stills SCREEN_SIZE=1440x1000 Scripts/with-display.sh bash -euc '
    build/release/lumaret-demo &
    trap "kill $!" EXIT
    window=$(xdotool search --sync --onlyvisible --name "Northern Lights")
    xdotool windowmove "$window" 0 0 windowsize "$window" 1440 1000
    sleep 13
    import -window root -strip -quality 90 Docs/Screenshot.jpg'
