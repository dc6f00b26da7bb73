#!/usr/bin/env bash
# Builds the benchmarks optimised and without sanitizers, and runs them.
source "$(dirname "$0")/scripts/common.sh"
vorna_install_packages
build="$VORNA_ROOT/build/bench"
cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=ON > /dev/null
cmake --build "$build" -j "$(vorna_jobs)"
for bench in "$build"/bench/*_bench; do
  echo "== $(basename "$bench")"
  "$bench" "$@"
done
