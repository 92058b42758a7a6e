#!/usr/bin/env bash
# CPU of a window of 40 animated KestroAniProgressWidgets beside the same
# window of 40 busy Fusion QProgressBars, in one Xvfb, and of the animated
# window once nobody can see it: hidden, minimised, unmapped from outside.
# What the program uses and what the X server uses for it are both counted.
#   bars_cpu.sh BAR_GRID XPROBE [SECONDS] [INTERVAL_MS]
# Without an interval the bars keep the widget's default (10 ms).
set -euo pipefail
grid="$1"; xprobe="$2"; seconds="${3:-10}"; interval="${4:-0}"
hz=$(getconf CLK_TCK)

fail() { echo "bars_cpu: $*" >&2; exit 1; }
. "$(dirname "$0")/../tools/xvfb_session.sh"
start_xvfb 141 190 1024x768x24 /dev/null

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# measure KIND MODE -> prints "PROGRAM_CPU_SECONDS X_CPU_SECONDS"
measure() {
  local title="Bar grid: $1" mode="$2" run="$2"
  [ "$mode" = unmapped ] && run=shown
  "$grid" "$1" "$run" "$interval" >/dev/null 2>&1 &
  local pid=$!
  "$xprobe" wait "$title" 30 >/dev/null || fail "no window for $1 $mode"
  sleep 1
  if [ "$mode" = unmapped ]; then
    xdotool search --name "^$title\$" windowunmap >/dev/null
    sleep 0.5
  fi
  local t0 x0; t0=$(ticks "$pid"); x0=$(ticks "$xvfb")
  sleep "$seconds"
  local t1 x1; t1=$(ticks "$pid"); x1=$(ticks "$xvfb")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" -v c="$x0" -v d="$x1" -v hz="$hz" \
    'BEGIN {printf "%.3f %.3f\n", (b - a) / hz, (d - c) / hz}'
}

read -r qt_s qt_x < <(measure qt shown)
read -r qth_s qth_x < <(measure qt hidden)
read -r ani_s ani_x < <(measure ani shown)
results=""
for mode in hidden minimised unmapped; do
  read -r s x < <(measure ani "$mode")
  results="$results $mode $s $x"
done
awk -v qs="$qt_s" -v qx="$qt_x" -v hs="$qth_s" -v hx="$qth_x" -v as="$ani_s" -v ax="$ani_x" \
  -v n="$seconds" -v iv="$interval" -v rest="$results" 'BEGIN {
  printf "40 busy Fusion QProgressBars, shown:      program %.3f s + X server %.3f s CPU in %d s\n", qs, qx, n
  printf "40 busy Fusion QProgressBars, hidden:      program %.3f s + X server %.3f s\n", hs, hx
  every = "the default interval"
  if (iv > 0) every = iv " ms"
  printf "40 KestroAniProgressWidgets, shown:          program %.3f s + X server %.3f s (%s)\n", as, ax, every
  if (qs + qx > 0) printf "ratio ours/Qt shown, program + X server = %.3f (goal <= 0.1)\n", (as + ax) / (qs + qx)
  k = split(rest, f, " ")
  for (i = 1; i + 2 <= k; i += 3) {
    printf "40 KestroAniProgressWidgets, %-10s      program %.3f s + X server %.3f s", f[i] ":", f[i + 1], f[i + 2]
    if (as + ax > 0) printf ", %.2f %% of shown (goal < 1 %%)", 100 * (f[i + 1] + f[i + 2]) / (as + ax)
    printf "\n"
  }
}'
