#!/usr/bin/env bash
# clang-format over the project's own C++ files (the corpora and build
# folders are not ours).
#   bash tools/format.sh           format them in place
#   bash tools/format.sh --check   list the files that differ; exit 1 if any
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files -- '*.cpp' '*.h' ':!:tests/data/**')
case "${1:-}" in
  "") clang-format -i "${files[@]}" ;;
  --check)
    bad=()
    for f in "${files[@]}"; do
      clang-format --dry-run -Werror "$f" >/dev/null 2>&1 || bad+=("$f")
    done
    if ((${#bad[@]})); then
      printf 'format: differs from .clang-format: %s\n' "${bad[@]}" >&2
      echo "format: ${#bad[@]} of ${#files[@]} files; run bash tools/format.sh" >&2
      exit 1
    fi
    echo "format: ${#files[@]} files as .clang-format wants them"
    ;;
  *)
    echo "format.sh: unknown option '$1'" >&2
    exit 2
    ;;
esac
