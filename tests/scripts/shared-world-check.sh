#!/usr/bin/env bash
# The shared world's script as a player starts it: the three servers come up, the secrets are
# readable by their owner only, the database takes the password over TCP, a game on the world's
# database signs in at the world's partner service and logs in to the community server over wss://
# with its token, and stop ends the world, which the game reports as a lost community link.
# usage: shared-world-check.sh SOURCE_DIR BUILD_DIR GAME_PROGRAM
set -euo pipefail
source_dir="$1"
build_dir="$2"
game="$3"
if ! command -v pg_config > /dev/null || [ ! -x "$(pg_config --bindir)/initdb" ]; then
  echo "skipped: no PostgreSQL server binaries (pg_config --bindir)"
  exit 77
fi
world="$(mktemp -d /tmp/vorna-world.XXXXXX)"
# The postgres user makes its cluster inside.
chmod 755 "$world"
script="$source_dir/scripts/shared-world.sh"
game_pid=""
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  VORNA_BUILD="$build_dir" "$script" stop "$world" > /dev/null 2>&1 || true
  rm -rf "$world"
}
trap finish EXIT
fail() {
  echo "FAILED: $*"
  exit 1
}

VORNA_BUILD="$build_dir" "$script" start "$world/w" > "$world/start.out" 2>&1 || fail "start: $(cat "$world/start.out")"
dir="$world/w"
for line in "CLOUD_DATABASE=postgresql://vorna@127.0.0.1:" "PARTNER_SERVER_URL=http://127.0.0.1:" \
  "COMMUNITY_SERVER_IP=wss://127.0.0.1:" "COMMUNITY_SERVER_CA=$dir/community.crt"; do
  grep -q "^$line" "$world/start.out" || fail "start printed no $line line"
done
[ "$(wc -l < "$dir/world.pids")" -eq 3 ] || fail "three pids: $(cat "$dir/world.pids")"
for file in database.password community.key; do
  [ "$(stat -c %a "$dir/$file")" = 600 ] || fail "$file is not owner-only"
done
VORNA_BUILD="$build_dir" "$script" start "$dir" > /dev/null 2>&1 && fail "a second start on a running world"

db_port="$(sed -n 's/^db_port=//p' "$dir/world.ports")"
PGPASSWORD="$(cat "$dir/database.password")" psql -h 127.0.0.1 -p "$db_port" -U vorna -d vorna -tAc "SELECT 1" |
  grep -qx 1 || fail "the database refused the games' role"
PGPASSWORD=wrong psql -h 127.0.0.1 -p "$db_port" -U vorna -d vorna -tAc "SELECT 1" > /dev/null 2>&1 &&
  fail "the database took a wrong password"

VORNA_CLOUD_PASSWORD="$(cat "$dir/database.password")" "$game" --headless --seconds 3000 --time-factor 10 \
  --settings "$dir/game.settings" --data-dir "$world/game" > "$world/game.out" 2>&1 &
game_pid=$!
for _ in $(seq 1 600); do
  grep -q "Login Complete" "$world/game.out" && break
  kill -0 "$game_pid" 2> /dev/null || break
  sleep 0.1
done
grep -q "Login Complete" "$world/game.out" || fail "the game's community login: $(tail -n 20 "$world/game.out")"
grep -q "player: logged in: new account" "$world/game.out" || fail "the game did not sign in"

cp "$dir/world.pids" "$world/world.pids"
VORNA_BUILD="$build_dir" "$script" stop "$dir" > "$world/stop.out" || fail "stop: $(cat "$world/stop.out")"
while read -r name pid _; do
  # A process that has ended but is not yet reaped has no command line.
  tr -d '\0' < "/proc/$pid/cmdline" 2> /dev/null | grep -q . && fail "$name (pid $pid) still runs after stop"
done < "$world/world.pids"
[ -f "$dir/world.pids" ] && fail "stop left the pid file"
for _ in $(seq 1 300); do
  grep -q "Closed Socket" "$world/game.out" && break
  sleep 0.1
done
grep -q "Closed Socket" "$world/game.out" || fail "the game did not see the world go"
echo "the shared world started, served a game and stopped"
