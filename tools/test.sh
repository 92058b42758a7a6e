#!/usr/bin/env bash
# Sets up the machine, builds everything from scratch and runs every test.
#   bash tools/test.sh              plain build (GCC, RelWithDebInfo) in build/
#   bash tools/test.sh --sanitize   ASan + UBSan build in build-asan/
#   bash tools/test.sh --clang      clang Release build in build-clang/
# Options for CI, with any of the above:
#   --werror    compiler warnings are errors (also PD_WERROR=1 in the environment)
#   --package   then build the Debian package and try it (tools/package_test.sh;
#               also PD_PACKAGE=1 in the environment)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

build=build
type=RelWithDebInfo
flags=()
package=0
if [ "${PD_WERROR:-}" = 1 ]; then flags+=(-DPD_WERROR=ON); fi
if [ "${PD_PACKAGE:-}" = 1 ]; then package=1; fi
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build=build-asan
      flags+=(-DPD_SANITIZE=ON)
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
      export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --clang)
      build=build-clang
      type=Release
      flags+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
      ;;
    --werror) flags+=(-DPD_WERROR=ON) ;;
    --package) package=1 ;;
    *)
      echo "test.sh: unknown option '$arg'" >&2
      exit 2
      ;;
  esac
done

rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="$type" "${flags[@]}"
cmake --build "$build" -j2
ctest --test-dir "$build" --output-on-failure -j2 --timeout 300
if ((package)); then bash tools/package_test.sh "$build"; fi
