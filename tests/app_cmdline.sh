#!/usr/bin/env bash
# The installed program's command line, run as a user would: help and
# version answer on standard output without a display, a wrong option gets
# one line on standard error and exit code 2, and Qt's own options reach Qt.
#   app_cmdline.sh PROGRAM VERSION
set -uo pipefail
demo="$1"
version="$2"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "cmdline: FAIL: $*" >&2; exit 1; }

# run EXPECTED_CODE ARGS...: runs the program with no display at all.
run() {
  local expected="$1"; shift
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$demo" "$@" >"$out/stdout" 2>"$out/stderr" </dev/null
  local code=$?
  [ "$code" = "$expected" ] || fail "'$*' exited $code, expected $expected; stderr: $(cat "$out/stderr")"
}

run 0 --help
grep -q '^Usage: ProgressDemo' "$out/stdout" || fail "--help printed: $(cat "$out/stdout")"
grep -q -- '--version' "$out/stdout" || fail "--help does not name --version"
[ ! -s "$out/stderr" ] || fail "--help wrote to stderr: $(cat "$out/stderr")"

run 0 --version
[ "$(cat "$out/stdout")" = "ProgressDemo $version" ] || fail "--version printed: $(cat "$out/stdout")"

for args in "--bogus" "-platform offscreen --bogus" "stray-file" "-style"; do
  # shellcheck disable=SC2086
  run 2 $args
  [ "$(wc -l <"$out/stderr")" = 1 ] || fail "'$args': stderr is not one line: $(cat "$out/stderr")"
  grep -q '^ProgressDemo: ' "$out/stderr" || fail "'$args': stderr: $(cat "$out/stderr")"
  [ ! -s "$out/stdout" ] || fail "'$args' wrote to stdout"
done

# Qt's own option reaches Qt: it names the platform plugin it cannot load.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$demo" -platform no-such-platform \
  >"$out/stdout" 2>"$out/stderr" </dev/null
code=$?
[ "$code" != 0 ] && [ "$code" != 2 ] || fail "-platform no-such-platform exited $code"
grep -q 'no-such-platform' "$out/stderr" || fail "Qt did not see -platform: $(cat "$out/stderr")"
# Also when its value follows an '=', which Qt alone would ignore.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$demo" -platform=no-such-platform \
  >"$out/stdout" 2>"$out/stderr" </dev/null
code=$?
[ "$code" != 0 ] && [ "$code" != 2 ] || fail "-platform=no-such-platform exited $code"
grep -q 'no-such-platform' "$out/stderr" || fail "Qt did not see -platform=: $(cat "$out/stderr")"
echo "cmdline: ok"
