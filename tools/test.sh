#!/usr/bin/env bash
# Sets up the machine, builds everything from scratch and runs every test.
#   bash tools/test.sh              plain build (GCC, RelWithDebInfo) in build/
#   bash tools/test.sh --sanitize   ASan + UBSan build in build-asan/
#   bash tools/test.sh --clang      clang Release build in build-clang/
# Options for CI, with any of the above:
#   --werror    compiler warnings are errors (also PD_WERROR=1 in the environment)
#   --package   then build the Debian package and try it (tools/package_test.sh;
#               also PD_PACKAGE=1 in the environment)
# The plain build's tests run under strace: everything they open from the
# system must come from a package that tools/setup.sh installs or that one of
# those depends on (tools/deps_check.py), so that a package installed here by
# hand cannot hide one that a fresh machine lacks. (LeakSanitizer cannot run
# under a tracer, and one build's check is enough.)
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh

build=build
type=RelWithDebInfo
flags=()
package=0
trace=1
if [ "${PD_WERROR:-}" = 1 ]; then flags+=(-DPD_WERROR=ON); fi
if [ "${PD_PACKAGE:-}" = 1 ]; then package=1; fi
for arg in "$@"; do
  case "$arg" in
    --sanitize)
      build=build-asan
      trace=0
      flags+=(-DPD_SANITIZE=ON)
      export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
      export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
      export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
      ;;
    --clang)
      build=build-clang
      trace=0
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
# A machine that forbids tracing (no ptrace in a container) still runs the
# tests, and says loudly that the check did not run.
if ((trace)) && ! strace -f -qq -o /dev/null true 2>/dev/null; then
  echo "test: WARNING: strace cannot trace here; what the tests open is not checked" >&2
  trace=0
fi
if ((trace)); then
  code=0
  strace -f --seccomp-bpf -qq -y -e trace=openat,execve,mmap -e status=successful -o "$build/opened.log" \
    ctest --test-dir "$build" --output-on-failure -j2 --timeout 300 || code=$?
  /usr/bin/python3 tools/deps_check.py --trace "$build/opened.log" --setup tools/setup.sh \
    --what "the tests" || code=1
  rm -f "$build/opened.log"
  ((code == 0)) || exit "$code"
else
  ctest --test-dir "$build" --output-on-failure -j2 --timeout 300
fi
if ((package)); then bash tools/package_test.sh "$build"; fi
