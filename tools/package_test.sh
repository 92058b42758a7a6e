#!/usr/bin/env bash
# Builds the Debian packages from a finished build (one per install
# component: the program, and the library, its development files, the
# designer plugin and the QML module where the build has them), has lintian
# check each one (any error fails), unpacks them all into one scratch root
# and checks them as a desktop would see them: a valid desktop entry and
# AppStream metadata, the icon at every size, the licence and changelog of
# every package, the installed program running offscreen until its first
# frame, the skin sheet tool drawing a sheet, the designer plugin loaded by
# Qt's plugin loader, a QML file importing the module in Qt's qml tool, and
# the reference's HTML and Qt help file in the documentation package; each
# of these runs opens from the system only what its package's Depends bring
# (tools/deps_check.py); no binary has a run path and the pkg-config flags
# give none, as Debian's policy wants.
#   bash tools/package_test.sh [BUILD_DIR]     (default build/)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
app_id=org.kestro.ProgressDemo

fail() { echo "package: FAIL: $*" >&2; exit 1; }

# traced TRACE COMMAND...: runs COMMAND with what it opens written to TRACE.
# Where tracing is forbidden (no ptrace in a container) the runs still run,
# and the check says loudly that it did not.
can_trace=1
strace -f -qq -o /dev/null true 2>/dev/null || can_trace=0
((can_trace)) || echo "package: WARNING: strace cannot trace here; what the smoke runs open is not checked" >&2
traced() {
  local trace="$1"
  shift
  if ((can_trace)); then
    strace -f --seccomp-bpf -qq -y -e trace=openat,execve,mmap -e status=successful -o "$trace" "$@"
  else
    "$@"
  fi
}
# needs PACKAGE TRACE [--host PKG]: everything the smoke run in TRACE opened
# from the system comes from what PACKAGE depends on (through the other
# packages made here), so that installing it alone is enough.
needs() {
  local package="$1" trace="$2"
  shift 2
  ((can_trace)) || return 0
  /usr/bin/python3 tools/deps_check.py --trace "$trace" --debs "${debs[@]}" --package "$package" \
    --what "the smoke run of $package" "$@" || fail "$package does not depend on all it loads"
}

rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB >/dev/null)
mapfile -t debs < <(ls "$build"/*.deb)
((${#debs[@]})) || fail "cpack made no package"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

version=$(sed -n 's/^project(ProgressDemo VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
declare -A changelog_of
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
  # Each package's changelog is its own, not another package's entry.
  changelog_sum=$(zcat "$doc/changelog.gz" | md5sum | cut -d' ' -f1)
  [ -z "${changelog_of[$changelog_sum]:-}" ] ||
    fail "$name has the changelog of ${changelog_of[$changelog_sum]}"
  changelog_of[$changelog_sum]=$name
done
[ -f "$build/progressdemo_${version}_amd64.deb" ] || fail "no program package progressdemo"
dpkg-deb -f "$build/progressdemo_${version}_amd64.deb" Recommends | grep -qw qt6-wayland ||
  fail "the program's package does not recommend qt6-wayland"
# Unpacked, not installed: the program finds its shared library in the root.
[ -n "$(find "$root" -name libKestroProgress.so.2 | head -1)" ] || fail "no libKestroProgress.so.2 in the packages"

# No run path in any binary of the packages, and none in the flags pkg-config
# gives programs linked with the library.
while IFS= read -r -d '' binary; do
  file -b "$binary" | grep -q "^ELF" || continue
  if readelf -d "$binary" | grep -E "\((RPATH|RUNPATH)\)"; then
    fail "${binary#"$root"} has a run path"
  fi
done < <(find "$root/usr" -type f -print0)
# The development package's examples build from its own folder against the
# unpacked packages.
examples="$root/usr/share/doc/libkestroprogress-dev/examples"
[ -f "$examples/CMakeLists.txt" ] || fail "libkestroprogress-dev holds no examples"
for example in "$examples" "$examples/quick"; do
  out="$root/build-$(basename "$example")"
  { cmake -S "$example" -B "$out" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" &&
    cmake --build "$out"; } >"$root/example.log" 2>&1 ||
    { cat "$root/example.log" >&2; fail "the packaged example ${example#"$root"} does not build"; }
done
echo "package: the packaged examples build against the packages"

# The headers say the version the packages are.
header=$(find "$root/usr/include" -name KestroProgressVersion.h | head -1)
[ -n "$header" ] || fail "the development package has no version header"
grep -q "^#define KESTROPROGRESS_VERSION_STRING \"$version\"$" "$header" ||
  fail "${header#"$root"} does not say version $version"
pc=$(find "$root/usr" -name kestroprogress.pc | head -1)
if [ -n "$pc" ]; then
  ! grep -n -- "-rpath" "$pc" || fail "${pc#"$root"} gives a run path"
fi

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
traced "$root/trace-version.log" "$root/usr/bin/ProgressDemo" --version | grep -q "^ProgressDemo [0-9]" ||
  fail "--version"

# The Python module, where it was packaged: Debian's interpreter imports it
# from the package's folder and makes a bar with the library beside it.
python_deb="$build/python3-kestroprogress_${version}_amd64.deb"
if [ -f "$python_deb" ]; then
  dpkg-deb -f "$python_deb" Depends | grep -qw python3-pyqt6 || fail "python3-kestroprogress does not depend on python3-pyqt6"
  dpkg-deb -f "$python_deb" Depends | grep -q "libkestroprogress[0-9]* (= $version)" ||
    fail "python3-kestroprogress does not depend on its library package"
  QT_QPA_PLATFORM=offscreen PYTHONPATH="$root/usr/lib/python3/dist-packages" \
    traced "$root/trace-python.log" /usr/bin/python3 -c '
import kestroprogress, sys
from PyQt6.QtWidgets import QApplication, QProgressBar
app = QApplication([])
bar = kestroprogress.KestroProgressWidget(value=25)
assert isinstance(bar, QProgressBar) and bar.text() == "25%", bar.text()
assert kestroprogress.__file__.startswith(sys.argv[1]), kestroprogress.__file__
' "$root/" 2>/dev/null || fail "the packaged Python module does not import and make a bar"
  needs python3-kestroprogress "$root/trace-python.log"
  echo "package: the packaged Python module made a bar"
fi

# The reference, where the build made it: the HTML with its index in the
# doc package's folder, and the Qt help file where Debian puts Qt's own
# (Qt Creator lists those; Qt Assistant registers them), readable as one.
if [ -f "$build/docs/reference/kestroprogress.qch" ]; then
  doc_deb="$build/libkestroprogress-doc_${version}_all.deb"
  [ -f "$doc_deb" ] || fail "no reference package libkestroprogress-doc"
  [ "$(dpkg-deb -f "$doc_deb" Architecture)" = all ] || fail "libkestroprogress-doc is not Architecture: all"
  [ -f "$root/usr/share/doc/libkestroprogress-doc/html/index.html" ] ||
    fail "libkestroprogress-doc holds no HTML index"
  qch="$root/usr/share/qt6/doc/kestroprogress.qch"
  [ -f "$qch" ] || fail "libkestroprogress-doc holds no /usr/share/qt6/doc/kestroprogress.qch"
  /usr/bin/python3 - "$qch" <<'PY' || fail "kestroprogress.qch is not a Qt help file of the library"
import sqlite3, sys
db = sqlite3.connect(f"file:{sys.argv[1]}?mode=ro", uri=True)
names = [r[0] for r in db.execute("SELECT Name FROM NamespaceTable")]
assert any(n.startswith("org.kestro.kestroprogress.") for n in names), names
files = {r[0] for r in db.execute("SELECT Name FROM FileNameTable")}
assert {"index.html", "classKestroProgressWidget.html", "classKestroProgressBar.html"} <= files, files
PY
  echo "package: libkestroprogress-doc holds the reference's HTML and Qt help file"
fi

# The designer plugin, where it was packaged: Qt's plugin loader (through
# PyQt6, as the designer would) loads it and makes its widget collection.
designer_deb="$build/libkestroprogress-designer_${version}_amd64.deb"
if [ -f "$designer_deb" ]; then
  plugin=$(find "$root/usr/lib" -path "*/qt6/plugins/designer/*.so" | head -1)
  [ -n "$plugin" ] || fail "libkestroprogress-designer holds no designer plugin"
  QT_QPA_PLATFORM=offscreen traced "$root/trace-designer.log" /usr/bin/python3 -c '
import sys
from PyQt6.QtCore import QPluginLoader
from PyQt6.QtWidgets import QApplication
app = QApplication([])
loader = QPluginLoader(sys.argv[1])
assert loader.load(), loader.errorString()
assert loader.instance() is not None
' "$plugin" 2>/dev/null || fail "the packaged designer plugin does not load"
  needs libkestroprogress-designer "$root/trace-designer.log" --host python3-pyqt6
  echo "package: the packaged designer plugin loads"
fi

# The skin sheet tool of the development package, as from a terminal without
# a display: its help, and one sheet of a small skin (12 x 2*10, written
# here), which must come out a PNG; its manual page where man looks.
sheet_tool="$root/usr/bin/kestro-skin-sheet"
[ -x "$sheet_tool" ] || fail "libkestroprogress-dev holds no kestro-skin-sheet"
[ -f "$root/usr/share/man/man1/kestro-skin-sheet.1.gz" ] || fail "no manual page of kestro-skin-sheet"
traced "$root/trace-sheet.log" env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
  "$sheet_tool" --help >"$root/sheet-help.txt" || fail "kestro-skin-sheet --help"
grep -q -- "--stripes" "$root/sheet-help.txt" || fail "kestro-skin-sheet --help lists no --stripes"
/usr/bin/python3 - "$root/skin.png" <<'PY'
import struct, sys, zlib
w, h = 12, 20
rows = b"".join(b"\0" + bytes(c for x in range(w) for c in (20 * x, 200 if y >= h // 2 else 60, 90, 255))
                for y in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                              + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))
PY
traced "$root/trace-sheet-draw.log" env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY \
  "$sheet_tool" "$root/skin.png" --margin 3 -o "$root/sheet.png" || fail "kestro-skin-sheet drew no sheet"
file "$root/sheet.png" | grep -q "PNG image data" || fail "kestro-skin-sheet wrote no PNG"
cat "$root/trace-sheet-draw.log" >>"$root/trace-sheet.log"
needs libkestroprogress-dev "$root/trace-sheet.log"
echo "package: the packaged kestro-skin-sheet draws a sheet"

# The installed program, offscreen, until its first frame.
traced "$root/trace-demo.log" bash tools/first_frame.sh "$root/usr/bin/ProgressDemo"
cat "$root/trace-version.log" >>"$root/trace-demo.log"
needs progressdemo "$root/trace-demo.log"

# The QML module: its package holds the module's folder, and Qt's qml tool
# loads a file that imports it from the unpacked root.
qmldeb="$build/qml6-module-kestroprogress_${version}_amd64.deb"
[ -f "$qmldeb" ] || fail "no QML module package qml6-module-kestroprogress"
qmldir="$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/qml/KestroProgress"
for f in qmldir kestroprogressplugin.qmltypes libkestroprogressplugin.so KestroProgressBar.qml KestroAniProgressBar.qml; do
  [ -f "$qmldir/$f" ] || fail "the QML module has no $f"
done
cat >"$root/probe.qml" <<'QML'
import QtQuick
import KestroProgress
// A Window root: for an Item the qml tool wraps it in a window of its own,
// which loads QtQuick.Window, a need of the tool's and not of the module's.
Window {
    KestroProgressBar { id: bar; value: 0.5 }
    KestroAniProgressBar { id: ani; indeterminate: true }
    Component.onCompleted: { console.info("probe:", bar.text, ani.text === ""); Qt.quit() }
}
QML
probe=$(QT_QPA_PLATFORM=offscreen QML_IMPORT_PATH="$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/qt6/qml" \
  traced "$root/trace-qml.log" timeout 60 /usr/lib/qt6/bin/qml "$root/probe.qml" 2>&1) ||
  fail "the qml tool did not run the module: $probe"
grep -q "probe: 50% true" <<<"$probe" || fail "the QML module did not load: $probe"
# Qt's qml tool (qml-qt6) hosts the run; every module it loads beyond the
# tool's own must come through the QML module's package.
needs qml6-module-kestroprogress "$root/trace-qml.log" --host qml-qt6
echo "package: the unpacked QML module runs in Qt's qml tool"
