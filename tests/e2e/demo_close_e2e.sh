#!/usr/bin/env bash
# Real-window test: one close request, as a window manager or a task bar sends
# it (WM_DELETE_WINDOW of WM_PROTOCOLS), ends the demo with code 0 within two
# seconds, whatever the user did before. The demo is started RUNS times in a
# row (default 20) in a virtual X server without a window manager, each time
# after another short interaction, and gets exactly one request each time.
#   demo_close_e2e.sh DEMO_BINARY XPROBE_BINARY [OUTPUT_DIR] [RUNS]
set -euo pipefail
demo="$1"
xprobe="$2"
out="${3:-$(mktemp -d)}"
runs="${4:-20}"
mkdir -p "$out"

fail() { echo "close-e2e: FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../../tools/xvfb_session.sh"
title="$demo_title"
start_xvfb 141 190 1024x768x24 "$out/xvfb.log"

click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }
animated() { click $((16 + 8)) $((162 + 8)); }
# A click on a bar leaves the focus on the track bar; the keys move it.
track_keys() {
  click $((20 + 200)) $((123 + 8))
  xdotool key --delay 20 Home Right Right Right End Left
}
check_box() { click $((16 + 8)) $((178 + 8)); } # "ShowText"
drop_down() {
  click $((191 + 48)) $((187 + 10))
  sleep 0.3
  xdotool key Escape
}

kinds=(none animated track_keys check_box drop_down)
lost=0
report=""
for run in $(seq 1 "$runs"); do
  kind=${kinds[$(((run - 1) % ${#kinds[@]}))]}
  # The later rounds tick "Animated" first, so every interaction also meets
  # running timers and repaints.
  round=$(((run - 1) / ${#kinds[@]}))
  log="$out/demo-$run.log"
  "$demo" >"$log" 2>&1 &
  demo_pid=$!
  read -r wx wy _ _ < <("$xprobe" wait "$title" 30) || fail "run $run: the demo window did not appear"
  sleep 0.3
  steps="$kind"
  if [ $((round % 2)) = 1 ] && [ "$kind" != animated ]; then
    animated
    sleep 0.2
    steps="animated+$kind"
  fi
  [ "$kind" = none ] || "$kind"
  # Half a second of whatever the interaction started (animation, repaints).
  sleep 0.5
  "$xprobe" close "$title" || fail "run $run ($steps): could not send the close request"
  for _ in $(seq 1 20); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$demo_pid" 2>/dev/null; then
    lost=$((lost + 1))
    window=$("$xprobe" state "$title" || echo unknown)
    # A second request shows whether the program still takes one at all.
    "$xprobe" close "$title" || true
    for _ in $(seq 1 20); do
      kill -0 "$demo_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$demo_pid" 2>/dev/null; then
      second="also lost"
      kill "$demo_pid" 2>/dev/null || true
    else
      second="ended it"
    fi
    wait "$demo_pid" || true
    report+="  run $run ($steps): still running 2 s after the request, its window $window; a second request $second"$'\n'
  else
    code=0
    wait "$demo_pid" || code=$?
    [ "$code" = 0 ] || report+="  run $run ($steps): exit code $code"$'\n'
    [ "$code" = 0 ] || lost=$((lost + 1))
  fi
  demo_pid=""
done

echo "close-e2e: $((runs - lost)) of $runs runs ended at the first close request with code 0"
if [ "$lost" -gt 0 ]; then
  printf '%s' "$report" >&2
  fail "$lost of $runs close requests did not end the demo with code 0"
fi
echo "close-e2e: passed"
