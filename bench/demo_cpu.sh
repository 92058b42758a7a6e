#!/usr/bin/env bash
# CPU of the demo with all three bars animating, beside a Qt window with three
# busy QProgressBar of the same sizes, each for the same time in the same
# Xvfb.   demo_cpu.sh DEMO QT_REFERENCE XPROBE [SECONDS]
set -euo pipefail
demo="$1"; ref="$2"; xprobe="$3"; seconds="${4:-10}"
hz=$(getconf CLK_TCK)

for n in $(seq 141 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
export DISPLAY="$display" QT_QPA_PLATFORM=xcb
for _ in $(seq 1 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure PROGRAM TITLE CLICK_ANIMATED -> prints CPU seconds used over the window
measure() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  read -r wx wy _ _ < <("$xprobe" wait "$2" 30)
  if [ "$3" = yes ]; then
    xdotool mousemove $((wx + 24)) $((wy + 170)) click 1
  fi
  sleep 1
  local t0; t0=$(ticks "$pid")
  sleep "$seconds"
  local t1; t1=$(ticks "$pid")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$t0 $t1" | awk -v hz="$hz" '{printf "%.3f\n", ($2 - $1) / hz}'
}

demo_s=$(measure "$demo" "TKestroProgress Example" yes)
ref_s=$(measure "$ref" "Qt reference window" no)
awk -v d="$demo_s" -v r="$ref_s" -v s="$seconds" 'BEGIN {
  printf "demo (three bars animating):     %.3f s CPU in %d s = %.2f %% of one core\n", d, s, 100 * d / s
  printf "Qt reference (three busy bars):  %.3f s CPU in %d s = %.2f %% of one core\n", r, s, 100 * r / s
  if (r > 0) printf "ratio demo/Qt = %.3f (goal <= 0.5), demo load goal < 2 %% of one core\n", d / r
}'
