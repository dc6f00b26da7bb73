#!/usr/bin/env bash
# Fails when a C++ file does not follow .clang-format; `scripts/check-format.sh --fix` rewrites them.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.cpp' '*.h' 2>/dev/null || find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run --Werror "${files[@]}" 2>/tmp/vorna-format.$$; then
  grep -E '^[^ ].*: (error|warning):' /tmp/vorna-format.$$ | cut -d: -f1 | sort -u | sed 's/^/  not formatted: /'
  rm -f /tmp/vorna-format.$$
  echo "Run scripts/check-format.sh --fix"
  exit 1
fi
rm -f /tmp/vorna-format.$$
