#!/usr/bin/env bash
# Runs an installed ProgressDemo offscreen until Qt's paint log names the
# moment its whole window first goes to the screen, then ends it as a session
# would end it (the TERM signal). Fails when no such frame comes, when the
# program ends by itself or with another code, or when it writes messages.
#   bash tools/first_frame.sh PROGRAM
set -euo pipefail
program="$1"
frame="Flushing top level QRegion(0,0 394x217)"

fail() { echo "first frame: FAIL: $*" >&2; exit 1; }

log=$(mktemp)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -f "$log"
}
trap cleanup EXIT

QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$program" 2>"$log" >/dev/null &
pid=$!
for _ in $(seq 1 300); do
  grep -q "$frame" "$log" && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "$frame" "$log" || {
  grep -v "^qt.widgets.painting" "$log" >&2 || true
  fail "no first frame of the 394 x 217 window from $program"
}
kill -TERM "$pid" 2>/dev/null || fail "$program ended by itself after its first frame"
code=0
wait "$pid" || code=$?
pid=""
[ "$code" = 143 ] || fail "$program ended with $code, not by the TERM signal"
if grep -v "^qt.widgets.painting\|^QStandardPaths: XDG_RUNTIME_DIR\|^This plugin does not support" "$log" | grep -q .; then
  grep -v "^qt.widgets.painting" "$log" >&2
  fail "$program wrote messages"
fi
echo "first frame: $program drew its first frame offscreen and was closed"
