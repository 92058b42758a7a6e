#!/usr/bin/env bash
# CPU of the demo with all three bars animating, beside a Qt window with three
# busy QProgressBar of the same sizes, each for the same time in the same
# Xvfb. Both what the program uses and what the X server uses for it are
# counted, since the user's machine pays for both; and the resident memory of
# each program once its first frame is up.
#   demo_cpu.sh DEMO QT_REFERENCE XPROBE [SECONDS]
set -euo pipefail
demo="$1"; ref="$2"; xprobe="$3"; seconds="${4:-10}"
hz=$(getconf CLK_TCK)

fail() { echo "demo_cpu: $*" >&2; exit 1; }
. "$(dirname "$0")/../tools/xvfb_session.sh"
start_xvfb 141 190 1024x768x24 /dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

# measure PROGRAM TITLE CLICK_ANIMATED
#   -> prints "PROGRAM_CPU_SECONDS X_CPU_SECONDS RSS_KIB"
measure() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  read -r wx wy _ _ < <("$xprobe" wait "$2" 30)
  # The window is mapped; give it time for its first frame, then read the
  # resident set before anything animates.
  sleep 0.5
  local rss; rss=$(rss_kib "$pid")
  if [ "$3" = yes ]; then
    xdotool mousemove $((wx + 24)) $((wy + 170)) click 1
  fi
  sleep 1
  local t0 x0; t0=$(ticks "$pid"); x0=$(ticks "$xvfb")
  sleep "$seconds"
  local t1 x1; t1=$(ticks "$pid"); x1=$(ticks "$xvfb")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v c="$x0" -v d="$x1" -v r="$rss" -v hz="$hz" \
    'BEGIN {printf "%.3f %.3f %d\n", (b - a) / hz, (d - c) / hz, r}'
}

read -r demo_s demo_x demo_rss < <(measure "$demo" "$demo_title" yes)
read -r ref_s ref_x ref_rss < <(measure "$ref" "Qt reference window" no)
awk -v d="$demo_s" -v dx="$demo_x" -v dr="$demo_rss" -v r="$ref_s" -v rx="$ref_x" \
  -v rr="$ref_rss" -v s="$seconds" 'BEGIN {
  printf "demo (three bars animating):    program %.3f s + X server %.3f s CPU in %d s = %.2f + %.2f = %.2f %% of one core\n", d, dx, s, 100 * d / s, 100 * dx / s, 100 * (d + dx) / s
  printf "Qt reference (three busy bars): program %.3f s + X server %.3f s CPU in %d s = %.2f + %.2f = %.2f %% of one core\n", r, rx, s, 100 * r / s, 100 * rx / s, 100 * (r + rx) / s
  if (r > 0) printf "ratio demo/Qt, program only        = %.3f\n", d / r
  if (r + rx > 0) printf "ratio demo/Qt, program + X server  = %.3f (goal <= 0.2)\n", (d + dx) / (r + rx)
  printf "demo program + X server = %.2f %% of one core (goal <= 1.2)\n", 100 * (d + dx) / s
  printf "resident set after the first frame: demo %d KiB, Qt reference %d KiB", dr, rr
  if (rr > 0) printf ", ratio %.3f (goal <= 1.1)", dr / rr
  printf "\n"
}'
