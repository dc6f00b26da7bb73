#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors,
# and runs every test.
source "$(dirname "$0")/scripts/common.sh"
vorna_install_packages
build="$VORNA_ROOT/build/asan"
cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON -DVORNA_SANITIZE=ON > /dev/null
cmake --build "$build" -j "$(vorna_jobs)"
ctest --test-dir "$build" -j "$(vorna_jobs)" --output-on-failure --no-tests=error
