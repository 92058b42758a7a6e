#!/usr/bin/env bash
# Sets up the machine, builds the project and runs the demo in a window.
# Without a display it says so, runs the demo in a virtual X server instead
# and saves a picture of its window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target ProgressDemo xprobe
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/app/ProgressDemo
fi

out="$PWD/demo-window.png"
echo "demo: no display available; starting the demo in a virtual X server (Xvfb) instead"
fail() { echo "demo: $*" >&2; exit 1; }
. tools/xvfb_session.sh
start_xvfb 60 90 1024x768x24 /dev/null
build/app/ProgressDemo &
demo_pid=$!
read -r x y w h < <(build/tests/xprobe wait "$demo_title" 30) || fail "the demo window did not appear"
sleep 1
build/tests/xprobe shot "$out" "$x" "$y" "$w" "$h"
echo "demo: the demo window is rendered to $out"
build/tests/xprobe close "$demo_title"
wait "$demo_pid"
demo_pid=""
