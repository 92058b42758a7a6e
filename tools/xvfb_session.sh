# Sourced by the scripts that run the demo in a virtual X server (the
# real-window tests, tools/demo.sh, bench/demo_cpu.sh).

# The demo window's title, from the one line that names it.
demo_title=$(sed -n 's/^inline constexpr char kWindowTitle\[\] = "\(.*\)";$/\1/p' \
  "$(dirname "${BASH_SOURCE[0]}")/artgen/DemoForm.h")

# Starts Xvfb on a free display number in FIRST..LAST with the given screen,
# sends its log to LOG, points Qt at it and stops it (and the demo in
# $demo_pid, if any) when the script exits.
#   start_xvfb FIRST LAST SCREEN LOG     (needs a fail function)
start_xvfb() {
  local n
  display=""
  for n in $(seq "$1" "$2"); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
  done
  [ -n "$display" ] || fail "no free X display number"
  Xvfb "$display" -screen 0 "$3" -nolisten tcp >"$4" 2>&1 &
  xvfb=$!
  demo_pid=""
  trap stop_xvfb_session EXIT
  export DISPLAY="$display"
  export QT_QPA_PLATFORM=xcb
  for _ in $(seq 1 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
  done
  xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
}

stop_xvfb_session() {
  [ -n "${demo_pid:-}" ] && kill "$demo_pid" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
