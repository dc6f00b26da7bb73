#!/usr/bin/env bash
# Builds the libFuzzer targets of tests/fuzz with clang (build/fuzz) and runs each from its seeds
# in tests/fuzz/corpus/<target>/ for a bounded time.
#   scripts/fuzz.sh                 every target, 5 seconds each (what ./run-tests.sh runs)
#   scripts/fuzz.sh 600 fuzz_json   one target for ten minutes
# New inputs the run finds go to build/fuzz/corpus/<target>/, never into the committed seeds; a
# crash leaves its input in build/fuzz/artifacts/ and fails the command.
source "$(dirname "$0")/common.sh"
seconds="${1:-5}"
shift || true

vorna_install_packages VORNA_FUZZ_PACKAGES > /dev/null 2>&1 || true
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' > "$probe/probe.cpp"
if ! command -v clang++ > /dev/null || ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2> /dev/null; then
  echo "Fuzzing skipped: clang++ with libFuzzer (packages clang, libclang-rt-14-dev) is not installed"
  exit 0
fi

build="$VORNA_ROOT/build/fuzz"
CC=clang CXX=clang++ cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON \
  -DVORNA_FUZZ=ON -DVORNA_TESTS=OFF -DVORNA_BENCH=OFF -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVORNA_SHARED_LIBS=ON > /dev/null
cmake --build "$build" -j "$(vorna_jobs)" --target vorna_fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  mapfile -t targets < <(cd "$VORNA_ROOT/tests/fuzz/corpus" && ls)
fi
mkdir -p "$build/artifacts"
# The targets that write files (preferences, the cloud database) run many times faster in memory.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm

# One target from its seeds; its result file says "ok N" or "failed". The targets peak at about 60
# to 450 MB in these runs; an input that makes the code under test claim memory for what it only
# announces (1 GB and more) fails the run.
fuzz_one() {
  local target="$1" work="$build/corpus/$1" log="$build/$1.log"
  mkdir -p "$work"
  if "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1024 \
      -print_final_stats=1 -artifact_prefix="$build/artifacts/$target-" "$work" "$VORNA_ROOT/tests/fuzz/corpus/$target" > "$log" 2>&1; then
    echo "ok $(grep -oE 'number_of_executed_units: [0-9]+' "$log" | grep -oE '[0-9]+')" > "$log.result"
  else
    echo "failed" > "$log.result"
  fi
}

# Each target runs on one core, so several run side by side: half the cores, leaving room for the
# targets' own threads (the cloud database's worker, the local servers).
parallel=$(( $(vorna_jobs) / 2 ))
[ "$parallel" -lt 1 ] && parallel=1
for target in "${targets[@]}"; do
  rm -f "$build/$target.log.result"
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do wait -n || true; done
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  log="$build/$target.log"
  result="$(cat "$log.result" 2>/dev/null || echo failed)"
  if [ "$result" = failed ]; then
    tail -n 40 "$log"
    echo "Fuzzing: $target failed; the input is in $build/artifacts/"
    failed=1
  else
    echo "Fuzzing: $target ok, ${result#ok } inputs in ${seconds}s"
  fi
done
exit "$failed"
