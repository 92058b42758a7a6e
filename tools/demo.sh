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
for n in $(seq 60 90); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
build/app/ProgressDemo &
demo=$!
read -r x y w h < <(build/tests/xprobe wait "TKestroProgress Example" 30)
sleep 1
build/tests/xprobe shot "$out" "$x" "$y" "$w" "$h"
echo "demo: the demo window is rendered to $out"
build/tests/xprobe close "TKestroProgress Example"
wait "$demo"
