#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, warnings as errors,
# and runs every test; then the tests that cross threads under ThreadSanitizer; then a few
# seconds of each fuzz target (with clang; skipped where clang is missing); beside them, the
# optimised build of the game and the benchmarks, warnings as errors. It fails when the run left a
# file in the checkout new or changed.
source "$(dirname "$0")/scripts/common.sh"
vorna_install_packages
vorna_install_packages VORNA_TEST_PACKAGES
tree_before="$(vorna_tree_state)"
"$VORNA_ROOT/scripts/check-format.sh"
# Every #include stays inside the library graph the CMakeLists.txt files declare.
python3 "$VORNA_ROOT/scripts/check-includes.py"

# The optimised build, as ./run-game.sh and ./run-bench.sh make it, stays quiet too, and the
# benchmarks keep compiling (./run-bench.sh runs them). It runs beside everything else at the
# lowest priority, on the cores the sanitizer builds and the tests leave idle; the run waits for it
# at its end.
bench="$VORNA_ROOT/build/bench"
bench_log="$bench/build.log"
cmake -S "$VORNA_ROOT" -B "$bench" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=ON -DVORNA_WERROR=ON \
  > /dev/null
nice -n 19 ninja -C "$bench" -j "$(vorna_jobs)" > "$bench_log" 2>&1 &
bench_pid=$!
# Ninja stops what it started when it is told to, so a failed step leaves nothing running.
trap 'kill "$bench_pid" 2> /dev/null || true' EXIT

# The sanitizer builds keep line tables only, enough for every report's stack (a debugger session
# wants -g: configure a tree of your own), and link the game's libraries shared, so that the many
# test programs do not each hold a copy of the game: a fraction of the disk and link time.
test_build=(-DCMAKE_CXX_FLAGS_DEBUG=-g1 -DVORNA_SHARED_LIBS=ON)
build="$VORNA_ROOT/build/asan"
cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON -DVORNA_SANITIZE=ON \
  -DVORNA_BENCH=OFF "${test_build[@]}" > /dev/null
cmake --build "$build" -j "$(vorna_jobs)"
vorna_ctest "$build" -j "$(vorna_jobs)" --output-on-failure --no-tests=error

# The tests whose work crosses threads (the cloud database's worker, the main-thread queue, the
# local partner service's thread against the client over loopback, the community link and its
# WebSocket against the local community server, the vorna-community program, and the whole game's
# guilds, their raid, chests and attendance, the arena, the battle-soul ladder and the chat's
# reports against that server in one process, the guild screens against it over loopback, the
# leaderboard caches filled on the cloud worker, the chat's lines and blocks across peers and on its screen) run once
# more under ThreadSanitizer.
tsan="$VORNA_ROOT/build/tsan"
cmake -S "$VORNA_ROOT" -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVORNA_WERROR=ON -DVORNA_TSAN=ON -DVORNA_BENCH=OFF \
  "${test_build[@]}" > /dev/null
cmake --build "$tsan" -j "$(vorna_jobs)" --target platform_tests core_tests local_tests account_tests \
  game_tests social_tests guild_tests screens_tests vorna_content vorna_bundles
vorna_ctest "$tsan" -j "$(vorna_jobs)" --output-on-failure --no-tests=error \
  -R '^(CloudTest|LocalServicesTest|ApplicationPauseTest|VornaGlobalCloudTest|DispatcherTest|PartnerServiceTest|RpcSessionTest|RpcTransportTest|CommunitySocketTest|CommunityLinkTest|CommunityProgramTest|GameGuildTest|GameGuildRaidTest|GuildRaidFightTest|WebSocketTlsTest|RankingSystemTest|GameBattleSoulTest|GameArenaTest|GuildRaidScreenTest|GameGuildRunTest|GuildManageScreenTest|GuildWeaponScreenTest|GuildAttendScreenTest|GuildHomeScreenTest|ArenaFightTest|AutoArenaTest|ChatMessageTest|ChatPeersTest|GameChatTest|ChatScreenTest|RankingScreenTest|BattleSoulFightTest|ArenaScreenGameTest|CommunityTlsTest|HeadlessBattleSoulTest|Backends/CloudBackendTest|WraithTowerRankingScreenTest)\.'

# Every reader of outside input, fuzzed briefly from its seeds (scripts/fuzz.sh; a longer run is
# `scripts/fuzz.sh <seconds-per-target> [target...]`).
"$VORNA_ROOT/scripts/fuzz.sh" 5

if ! wait "$bench_pid"; then
  tail -n 60 "$bench_log"
  echo "The optimised build failed (its whole output: $bench_log)"
  exit 1
fi
echo "The optimised build of the game and the benchmarks is quiet"

if [ "$(vorna_tree_state)" != "$tree_before" ]; then
  echo "The test run left these files in the checkout new or changed (write them under build/ or a temporary folder):"
  diff <(echo "$tree_before") <(vorna_tree_state) || true
  exit 1
fi
