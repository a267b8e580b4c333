#!/usr/bin/env bash
# Checks that every C and C++ source follows .clang-format, with clang-format 14 (the
# version of Debian 12): each line that would change is shown, and the script fails.
#
#   scripts/check_format.sh          check
#   scripts/check_format.sh --fix    format those files in place
set -euo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || true)
if [ -z "$format" ]; then
  echo "clang-format-14 is missing: bash scripts/install-deps.sh installs it" >&2
  exit 1
fi
# The sources git tracks; in a source archive (no git checkout here), every source outside the
# build folders.
if prefix=$(git rev-parse --show-prefix 2>/dev/null) && [ -z "$prefix" ]; then
  mapfile -d '' files < <(git ls-files -z -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp')
else
  mapfile -d '' files < <(find . \( -path './build*' -o -path ./.git \) -prune -o -type f \
    \( -name '*.c' -o -name '*.cc' -o -name '*.cpp' -o -name '*.h' -o -name '*.hpp' \) \
    -printf '%P\0' | sort -z)
fi
if [ "${#files[@]}" -eq 0 ]; then
  echo "No C or C++ sources found in $PWD" >&2
  exit 1
fi
if [ "${1:-}" = "--fix" ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$format" -i
  exit 0
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P "$(nproc)" "$format" --dry-run -Werror; then
  echo "Some sources do not follow .clang-format: bash scripts/check_format.sh --fix formats them" >&2
  exit 1
fi
echo "${#files[@]} sources follow .clang-format"
