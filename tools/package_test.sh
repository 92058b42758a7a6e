#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a scratch
# root and checks it as a desktop would see it: a valid desktop entry and
# AppStream metadata, the icon at every size, and the installed program
# running offscreen until its first frame.
#   bash tools/package_test.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
app_id=org.kestro.ProgressDemo

fail() { echo "package: FAIL: $*" >&2; exit 1; }

rm -f "$build"/progressdemo_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/progressdemo_*.deb)
echo "package: $deb"
dpkg-deb -I "$deb" | sed -n 's/^ \(Package\|Version\|Architecture\|Depends\):/package:   \1:/p'

root=$(mktemp -d)
demo_pid=""
cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT
dpkg-deb -x "$deb" "$root"
dpkg-deb -c "$deb" | awk '{print "package:   " $NF}'
# Unpacked, not installed: the program finds its shared library in the root.
lib=$(find "$root" -name libKestroProgress.so.1 | head -1)
[ -n "$lib" ] || fail "no libKestroProgress.so.1 in the package"
export LD_LIBRARY_PATH="${lib%/*}"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "AppStream metadata"
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon"
done
grep -q "^Exec=ProgressDemo$" "$root/usr/share/applications/$app_id.desktop" || fail "Exec line"
[ -x "$root/usr/bin/ProgressDemo" ] || fail "no program in usr/bin"
"$root/usr/bin/ProgressDemo" --version | grep -q "^ProgressDemo [0-9]" || fail "--version"

# The installed program, offscreen. Qt's paint log names the moment the whole
# window first goes to the screen; then the program is told to end as a
# session would end it.
log="$root/demo.log"
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="qt.widgets.painting=true" \
  "$root/usr/bin/ProgressDemo" 2>"$log" >/dev/null &
demo_pid=$!
for _ in $(seq 1 300); do
  grep -q "Flushing top level QRegion(0,0 394x217)" "$log" && break
  kill -0 "$demo_pid" 2>/dev/null || break
  sleep 0.1
done
grep -q "Flushing top level QRegion(0,0 394x217)" "$log" || {
  grep -v "^qt.widgets.painting" "$log" >&2 || true
  fail "no first frame of the 394 x 217 window"
}
kill -TERM "$demo_pid" 2>/dev/null || fail "the program ended by itself after its first frame"
code=0
wait "$demo_pid" || code=$?
demo_pid=""
[ "$code" = 143 ] || fail "the program ended with $code, not by the TERM signal"
if grep -v "^qt.widgets.painting\|^QStandardPaths: XDG_RUNTIME_DIR\|^This plugin does not support" "$log" | grep -q .; then
  grep -v "^qt.widgets.painting" "$log" >&2
  fail "the program wrote messages"
fi
echo "package: the installed program drew its first frame offscreen and was closed"
