#!/usr/bin/env bash
# Builds the game (release) and runs it: in a window where a display is available, else headless.
# Extra arguments go to the game, e.g. --headless --seconds 60.
source "$(dirname "$0")/scripts/common.sh"
vorna_install_packages
build="$VORNA_ROOT/build/release"
cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=OFF > /dev/null
cmake --build "$build" --target vorna -j "$(vorna_jobs)"
exec "$build/app/vorna" "$@"
