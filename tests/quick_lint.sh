#!/usr/bin/env bash
# Lints QML files that use the module KestroProgress with Qt's qmllint, as
# qmllint, qmlls and Qt Creator read the module: from the build's QML folder,
# and from a scratch install of the module's files. Fails on any warning,
# and where the installed type information shows the item's test counters.
#   bash tests/quick_lint.sh QMLLINT CMAKE BUILD_DIR LIBDIR WORK_DIR FILE...
set -euo pipefail
fail() { echo "quick_lint: FAIL: $*" >&2; exit 1; }
[ $# -ge 6 ] || fail "usage: quick_lint.sh QMLLINT CMAKE BUILD_DIR LIBDIR WORK_DIR FILE..."
qmllint=$1 cmake=$2 build=$3 libdir=$4 work=$5
shift 5

rm -rf "$work"
mkdir -p "$work"
"$cmake" --install "$build" --prefix "$work/prefix" --component qml >"$work/install.log" 2>&1 ||
  fail "installing the module: $(cat "$work/install.log")"
installed="$work/prefix/$libdir/qt6/qml"

status=0
for dir in "$build/qml" "$installed"; do
  for file in "$@"; do
    # Info lines (an unused import) do not fail; every warning does.
    if ! out=$("$qmllint" -I "$dir" "$file" 2>&1) || grep -q '^Warning' <<<"$out"; then
      echo "quick_lint: qmllint $file with the module in $dir:" >&2
      echo "$out" >&2
      status=1
    fi
  done
done

types=$(find "$installed/KestroProgress" -name '*.qmltypes')
[ -n "$types" ] || fail "no qmltypes installed in $installed/KestroProgress"
if grep -nE 'name: "(renderCount|stepCount)"' $types >&2; then
  echo "quick_lint: the installed type information shows the test counters" >&2
  status=1
fi
[ "$status" -eq 0 ] || fail "see above"
echo "quick_lint: $# files lint clean against the build's and the installed module"
