#!/usr/bin/env bash
# Builds the Debian packages from a finished build (one per install
# component: the program, and the library, its development files and the
# designer plugin where the build has them), has lintian check each one (any
# error fails), unpacks them all into one scratch root and checks them as a
# desktop would see them: a valid desktop entry and AppStream metadata, the
# icon at every size, the licence and changelog of every package, and the
# installed program running offscreen until its first frame.
#   bash tools/package_test.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
app_id=org.kestro.ProgressDemo

fail() { echo "package: FAIL: $*" >&2; exit 1; }

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mapfile -t debs < <(ls "$build"/*.deb)
((${#debs[@]})) || fail "cpack made no package"

root=$(mktemp -d)
demo_pid=""
cleanup() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  rm -rf "$root"
}
trap cleanup EXIT

version=$(sed -n 's/^project(ProgressDemo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
for deb in "${debs[@]}"; do
  name=$(dpkg-deb -f "$deb" Package)
  echo "package: $deb"
  dpkg-deb -I "$deb" |
    sed -n 's/^ \(Package\|Version\|Architecture\|Depends\|Recommends\):/package:   \1:/p'
  # Lintian's own complaint about running as root is not about the package.
  lintian_code=0
  lintian --fail-on error --tag-display-limit 0 "$deb" >"$root/lintian.txt" 2>&1 || lintian_code=$?
  grep -v "running with root privileges" "$root/lintian.txt" | sed 's/^/package:   lintian: /' || true
  [ "$lintian_code" = 0 ] || fail "lintian found errors in $name"
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "$name is not version $version"
  dpkg-deb -x "$deb" "$root"
  dpkg-deb -c "$deb" | awk '{print "package:   " $NF}'
  doc="$root/usr/share/doc/$name"
  grep -q "^License: Expat" "$doc/copyright" || fail "$name: no MIT copyright file"
  zcat "$doc/changelog.gz" | head -1 | grep -q "($version)" || fail "$name: changelog is not at $version"
done
[ -f "$build/progressdemo_${version}_amd64.deb" ] || fail "no program package progressdemo"
dpkg-deb -f "$build/progressdemo_${version}_amd64.deb" Recommends | grep -qw qt6-wayland ||
  fail "the program's package does not recommend qt6-wayland"
# Unpacked, not installed: the program finds its shared library in the root.
[ -n "$(find "$root" -name libKestroProgress.so.1 | head -1)" ] || fail "no libKestroProgress.so.1 in the packages"

desktop-file-validate "$root/usr/share/applications/$app_id.desktop" || fail "desktop entry"
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "AppStream metadata"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "AppStream: not under MIT"
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  file "$icon" | grep -q "PNG image data, $size x $size" || fail "icon $icon"
done
grep -q "^Exec=ProgressDemo$" "$root/usr/share/applications/$app_id.desktop" || fail "Exec line"
[ -x "$root/usr/bin/ProgressDemo" ] || fail "no program in usr/bin"
# The program finds the library of its sibling package in the scratch root.
export LD_LIBRARY_PATH="$root/usr/lib:$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || echo x)"
"$root/usr/bin/ProgressDemo" --version | grep -q "^ProgressDemo [0-9]" || fail "--version"

# The Python module, where it was packaged: Debian's interpreter imports it
# from the package's folder and makes a bar with the library beside it.
python_deb="$build/python3-kestroprogress_${version}_amd64.deb"
if [ -f "$python_deb" ]; then
  dpkg-deb -f "$python_deb" Depends | grep -qw python3-pyqt6 || fail "python3-kestroprogress does not depend on python3-pyqt6"
  dpkg-deb -f "$python_deb" Depends | grep -q "libkestroprogress1 (= $version)" ||
    fail "python3-kestroprogress does not depend on its library package"
  QT_QPA_PLATFORM=offscreen PYTHONPATH="$root/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import kestroprogress, sys
from PyQt6.QtWidgets import QApplication, QProgressBar
app = QApplication([])
bar = kestroprogress.KestroProgressWidget(value=25)
assert isinstance(bar, QProgressBar) and bar.text() == "25%", bar.text()
assert kestroprogress.__file__.startswith(sys.argv[1]), kestroprogress.__file__
' "$root/" 2>/dev/null || fail "the packaged Python module does not import and make a bar"
  echo "package: the packaged Python module made a bar"
fi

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
