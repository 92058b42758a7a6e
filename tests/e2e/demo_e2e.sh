#!/usr/bin/env bash
# Real-window test: the demo in a real X server (Xvfb), driven with real mouse
# and keyboard events (xdotool), checked on a screenshot, closed as a window
# manager would close it.
#   demo_e2e.sh DEMO_BINARY XPROBE_BINARY [OUTPUT_DIR]
set -euo pipefail
demo="$1"
xprobe="$2"
out="${3:-$(mktemp -d)}"
mkdir -p "$out"

fail() { echo "e2e: FAIL: $*" >&2; exit 1; }

. "$(dirname "$0")/../../tools/xvfb_session.sh"
title="$demo_title"
start_xvfb 91 140 1024x768x24 "$out/xvfb.log"

"$demo" >"$out/demo.log" 2>&1 &
demo_pid=$!
read -r wx wy ww wh < <("$xprobe" wait "$title" 30) || fail "the demo window did not appear"
echo "e2e: window at $wx,$wy size ${ww}x$wh"
[ "$ww" = 394 ] && [ "$wh" = 217 ] || fail "client size ${ww}x$wh, expected 394x217"
sleep 0.5

click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 0.3; }
region_in() { local f="$1"; shift; "$xprobe" region "$f" $((wx + $1)) $((wy + $2)) $((wx + $3)) $((wy + $4)); }
is_blue() { # meanR meanG meanB: blue clearly above red
  [ "$(echo "$1 $2 $3" | awk '{print ($3 > $1 + 25) ? 1 : 0}')" = 1 ]
}
# Mean luma of a region: a frame line is clearly darker than the button face.
mean_luma() { region_in "$@" | awk '{printf "%d\n", 0.299 * $3 + 0.587 * $4 + 0.114 * $5}'; }
is_line() { [ "$(mean_luma "$@")" -lt 200 ]; }

# Layout, before anything is touched. Each group box's frame has a line in
# each band between the box's edge and its bars, clear of the bars by two
# pixels, so no bar sits on a frame line.
"$xprobe" shot "$out/layout.png" || fail "screenshot failed"
frame_around() { # box: left top width height; bars: left top right bottom (exclusive)
  local name="$1" l="$2" t="$3" w="$4" h="$5" bl="$6" bt="$7" br="$8" bb="$9" found
  found=no
  for y in $(seq "$t" $((bt - 3))); do is_line "$out/layout.png" $((bl + 150)) "$y" $((bl + 330)) $((y + 1)) && found=yes; done
  [ "$found" = yes ] || fail "$name: no frame line above its bars, clear of them"
  found=no
  for y in $(seq $((bb + 2)) $((t + h - 1))); do is_line "$out/layout.png" $((bl + 150)) "$y" $((bl + 330)) $((y + 1)) && found=yes; done
  [ "$found" = yes ] || fail "$name: no frame line below its bars, clear of them"
  found=no
  for x in $(seq "$l" $((bl - 3))); do is_line "$out/layout.png" "$x" "$bt" $((x + 1)) "$bb" && found=yes; done
  [ "$found" = yes ] || fail "$name: no frame line left of its bars, clear of them"
  found=no
  for x in $(seq $((br + 2)) $((l + w - 1))); do is_line "$out/layout.png" "$x" "$bt" $((x + 1)) "$bb" && found=yes; done
  [ "$found" = yes ] || fail "$name: no frame line right of its bars, clear of them"
}
frame_around GroupBox1 8 8 377 83 21 28 371 76
frame_around GroupBox2 8 104 377 50 20 123 370 140
# The label's text ends before the list: ink in the label, none in the
# column just left of the list (text running on would go under the list).
read -r lmin _ < <(region_in "$out/layout.png" 112 190 140 204)
[ "$lmin" -lt 90 ] || fail "no label text (darkest $lmin)"
read -r gmin _ < <(region_in "$out/layout.png" 190 190 191 204)
[ "$gmin" -gt 150 ] || fail "the label's text runs into the list (darkest $gmin next to it)"
echo "e2e: layout checked"

# Drag the track bar's thumb (position 118 of 0..350) to past its right end.
ty=$((160 + 11))
tx=$((120 + 8 + 118 * (261 - 16) / 350))
xdotool mousemove $((wx + tx)) $((wy + ty)) mousedown 1
for step in 1 2 3 4 5 6 7 8; do
  xdotool mousemove $((wx + tx + step * 40)) $((wy + ty))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.3

# A click on a bar leaves the focus on the track bar: Home and then Right
# still move it, to 30 of 350.
click $((20 + 200)) $((123 + 8))
xdotool key Home
xdotool key --delay 20 --repeat 30 Right
sleep 0.3
"$xprobe" shot "$out/keys.png" || fail "screenshot failed"
read -r _ _ r g b < <(region_in "$out/keys.png" $((20 + 4)) $((123 + 4)) $((20 + 24)) $((123 + 13)))
is_blue "$r" "$g" "$b" || fail "after a click on a bar, Home and Right did not leave 30 filled (mean $r $g $b)"
read -r _ _ r g b < <(region_in "$out/keys.png" $((20 + 60)) $((123 + 4)) $((20 + 300)) $((123 + 13)))
is_blue "$r" "$g" "$b" && fail "after a click on a bar, Home did not empty the bar (mean $r $g $b)"
xdotool key End
sleep 0.3

click $((16 + 8)) $((162 + 8))          # "Animated"
click $((191 + 48)) $((187 + 10))       # open the alignment list
xdotool key Home Return                 # pick its first item, "Left"
sleep 0.3
click $((16 + 8)) $((194 + 8))          # "TextShadow"
sleep 0.5

# The two TKestroProgress bars now pulse (their fill's alpha cycles between
# 55 and 255), so a few pictures over a pulse period are taken and each bar
# must show a strong fill in at least one of them.
for i in 1 2 3 4 5 6; do
  "$xprobe" shot "$out/e2e-$i.png" || fail "screenshot failed"
  sleep 0.4
done
cp "$out/e2e-1.png" "$out/e2e.png"
echo "e2e: screenshots $out/e2e-*.png"

region() { "$xprobe" region "$out/e2e.png" $((wx + $1)) $((wy + $2)) $((wx + $3)) $((wy + $4)); }

# Full bars: the fill reaches the right end of all three.
for bar in "21 28 20" "21 56 20" "20 123 17"; do
  read -r bx by bh <<<"$bar"
  filled=no
  for i in 1 2 3 4 5 6; do
    read -r _ _ r g b < <(region_in "$out/e2e-$i.png" $((bx + 300)) $((by + 4)) $((bx + 330)) $((by + bh - 4)))
    if is_blue "$r" "$g" "$b"; then filled=yes; break; fi
  done
  [ "$filled" = yes ] || fail "bar at $bx,$by is not filled near its right end (mean $r $g $b)"
done

# "Left": the caption of the upper bar sits at its left end, none in the middle.
read -r lmin _ _ _ _ < <(region $((21 + 5)) $((28 + 3)) $((21 + 45)) $((28 + 17)))
read -r mmin _ _ _ _ < <(region $((21 + 150)) $((28 + 3)) $((21 + 200)) $((28 + 17)))
[ "$lmin" -lt 90 ] || fail "no caption ink at the left of the upper bar (darkest $lmin)"
[ "$mmin" -gt 90 ] || fail "caption ink in the middle of the upper bar (darkest $mmin)"

# "TextShadow" stayed ticked: the manifest brings in the shadowed-text routine.
read -r cmin _ _ _ _ < <(region $((16 + 2)) $((194 + 3)) $((16 + 14)) $((194 + 14)))
[ "$cmin" -lt 90 ] || fail "the TextShadow box is not ticked (darkest $cmin)"

"$xprobe" close "$title" || fail "could not ask the window to close"
code=0
for _ in $(seq 1 100); do
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$demo_pid" 2>/dev/null; then fail "the demo did not exit after close"; fi
wait "$demo_pid" || code=$?
demo_pid=""
[ "$code" = 0 ] || fail "the demo exited with code $code"
echo "e2e: passed (exit code 0)"
