#!/usr/bin/env bash
# Real-window test on high-density screens: the demo in Xvfb once with
# QT_SCALE_FACTOR=2 and once on a screen whose X resource Xft.dpi is 144.
# The window must be scaled once (not by the form's PixelsPerInch rule as
# well), the bars must fill as at 1x, their pictures must be the 1x pictures
# with each pixel repeated, and their captions must have device-pixel detail.
#   hidpi_e2e.sh DEMO_BINARY XPROBE_BINARY [OUTPUT_DIR]
set -euo pipefail
demo="$1"
xprobe="$2"
out="${3:-$(mktemp -d)}"
mkdir -p "$out"

fail() { echo "hidpi e2e: FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../../tools/xvfb_session.sh"
title="$demo_title"
start_xvfb 141 190 1280x1024x24 "$out/xvfb.log"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI

stop_demo() {
  "$xprobe" close "$title" || true
  for _ in $(seq 1 100); do
    kill -0 "$demo_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill "$demo_pid" 2>/dev/null || true
  wait "$demo_pid" 2>/dev/null || true
  demo_pid=""
}

# Scale 2: twice the size, bars full after End on the track bar, and crisp.
QT_SCALE_FACTOR=2 "$demo" >"$out/demo-2x.log" 2>&1 &
demo_pid=$!
read -r wx wy ww wh < <("$xprobe" wait "$title" 30) || fail "the demo window did not appear"
echo "hidpi e2e: scale 2: window at $wx,$wy size ${ww}x$wh"
[ "$ww" = 788 ] && [ "$wh" = 434 ] || fail "client size ${ww}x$wh at scale 2, expected 788x434"
sleep 0.5
s=2
at() { echo $((wx + $1 * s)) $((wy + $2 * s)); }
# Focus the track bar on its thumb (position 118 of 0..350), then End.
# shellcheck disable=SC2046
xdotool mousemove $(at $((120 + 8 + 118 * (261 - 16) / 350)) $((160 + 11))) click 1
sleep 0.3
xdotool key End
sleep 0.5
"$xprobe" shot "$out/hidpi-2x.png" || fail "screenshot failed"
region_in() { local f="$1"; shift; "$xprobe" region "$f" $((wx + $1 * s)) $((wy + $2 * s)) $((wx + $3 * s)) $((wy + $4 * s)); }
cells_in() { local f="$1"; shift; "$xprobe" cells "$f" $((wx + $1 * s)) $((wy + $2 * s)) $((wx + $3 * s)) $((wy + $4 * s)) "$s"; }
is_blue() { [ "$(echo "$1 $2 $3" | awk '{print ($3 > $1 + 25) ? 1 : 0}')" = 1 ]; }
for bar in "21 28 20" "21 56 20" "20 123 17"; do
  read -r bx by bh <<<"$bar"
  read -r _ _ r g b < <(region_in "$out/hidpi-2x.png" $((bx + 300)) $((by + 4)) $((bx + 330)) $((by + bh - 4)))
  is_blue "$r" "$g" "$b" || fail "bar at $bx,$by is not filled near its right end at scale 2 (mean $r $g $b)"
  # Away from the centred caption the picture is the 1x picture enlarged:
  # every 2 x 2 cell on the logical grid is one colour.
  mixed=$(cells_in "$out/hidpi-2x.png" $((bx + 2)) "$by" $((bx + 120)) $((by + bh)))
  [ "$mixed" = 0 ] || fail "bar at $bx,$by: $mixed cells away from the caption are not whole logical pixels"
  # The caption has detail an enlarged 1x caption cannot have.
  # (dark text on the upper bars, light text on the striped one)
  read -r cmin cmax _ < <(region_in "$out/hidpi-2x.png" $((bx + 150)) $((by + 2)) $((bx + 200)) $((by + bh - 2)))
  [ "$cmin" -lt 90 ] || [ "$cmax" -gt 245 ] || fail "bar at $bx,$by: no caption ink at scale 2 ($cmin to $cmax)"
  mixed=$(cells_in "$out/hidpi-2x.png" $((bx + 150)) "$by" $((bx + 200)) $((by + bh)))
  [ "$mixed" -gt 10 ] || fail "bar at $bx,$by: the caption is blocky at scale 2 ($mixed detailed cells)"
done
echo "hidpi e2e: scale 2 checked"
stop_demo

# Xft.dpi 144: Qt scales by 1.5 and the form keeps its design size in
# logical units (scaled once, not 2.25 times).
"$xprobe" resources $'Xft.dpi:\t144\n' || fail "could not set the X resources"
"$demo" >"$out/demo-144dpi.log" 2>&1 &
demo_pid=$!
read -r wx wy ww wh < <("$xprobe" wait "$title" 30) || fail "the demo window did not appear at 144 dpi"
echo "hidpi e2e: Xft.dpi 144: window size ${ww}x$wh"
{ [ "$ww" = 591 ] && { [ "$wh" = 325 ] || [ "$wh" = 326 ]; }; } ||
  fail "client size ${ww}x$wh at Xft.dpi 144, expected 591x325 (394x217 at 1.5)"
sleep 0.5
"$xprobe" shot "$out/hidpi-144dpi.png" || fail "screenshot failed"
read -r _ _ r g b < <("$xprobe" region "$out/hidpi-144dpi.png" $((wx + 21 * 3 / 2 + 6)) $((wy + 28 * 3 / 2 + 6)) $((wx + 21 * 3 / 2 + 40)) $((wy + 48 * 3 / 2 - 6)))
is_blue "$r" "$g" "$b" || fail "the upper bar shows no fill at its left end at Xft.dpi 144 (mean $r $g $b)"
stop_demo
echo "hidpi e2e: passed"
