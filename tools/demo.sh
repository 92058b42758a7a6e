#!/usr/bin/env bash
# Sets up the machine, builds the project and runs the demo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2
if [ -x build/app/ProgressDemo ]; then
  if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec build/app/ProgressDemo
  fi
  echo "demo: no display available; rendering the demo window offscreen instead"
  out="$PWD/demo-window.png"
  QT_QPA_PLATFORM=offscreen build/tools/snapshot --demo "$out"
  echo "demo: window rendered to $out"
else
  echo "demo: the demo program is not built yet; running the test suite instead"
  ctest --test-dir build --output-on-failure -j2
fi
