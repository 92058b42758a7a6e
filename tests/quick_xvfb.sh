#!/usr/bin/env bash
# Runs the given command on a virtual X server of its own.
#   bash tests/quick_xvfb.sh PROGRAM [ARGS...]
set -euo pipefail
fail() { echo "quick_xvfb: FAIL: $*" >&2; exit 1; }
log=$(mktemp)
# shellcheck source=../tools/xvfb_session.sh
source "$(dirname "$0")/../tools/xvfb_session.sh"
start_xvfb 140 199 1024x768x24 "$log"
code=0
"$@" || code=$?
rm -f "$log"
exit "$code"
