#!/usr/bin/env bash
# Starts or stops a shared world in DIR: a PostgreSQL server on 127.0.0.1 (its cluster in DIR/db),
# one partner service (DIR/partner) and the community server (DIR/community, wss:// with a
# certificate made here), so that games on other data folders play in one world.
#   scripts/shared-world.sh start DIR   prints the settings lines the games need
#   scripts/shared-world.sh stop DIR    ends the three by the process ids start wrote
# The programs come from the build tree the run command builds (build/release); VORNA_BUILD=TREE
# takes them from a tree that is already built instead.
source "$(dirname "$0")/common.sh"

usage() {
  echo "usage: scripts/shared-world.sh start|stop DIR" >&2
  exit 2
}
[ $# -eq 2 ] || usage
action="$1"
mkdir -p "$2"
dir="$(cd "$2" && pwd)"
pids="$dir/world.pids"
ports="$dir/world.ports"
password_file="$dir/database.password"
database_user=vorna
database_name=vorna

# The server runs unprivileged: as the postgres system user when started as root.
as_db_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

# A port nothing listens on now; the one written by the last start when it is still free, so
# that the games' settings stay good from one start to the next.
free_port() {
  python3 - "$1" <<'EOF'
import socket, sys
want = int(sys.argv[1])
s = socket.socket()
# As the servers bind: a port whose last connections still linger is free to them.
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
try:
    s.bind(("127.0.0.1", want))
except OSError:
    s.bind(("127.0.0.1", 0))
print(s.getsockname()[1])
EOF
}

# The pid when it is alive and runs the program named, else nothing.
live_pid() {
  local pid="$1" program="$2"
  [ -n "$pid" ] && [ -r "/proc/$pid/cmdline" ] || return 1
  tr '\0' ' ' < "/proc/$pid/cmdline" | grep -q -- "$program"
}

# Starts a server of the world in the background, its output in DIR/NAME.log, and waits up to
# 30 s (a sanitizer build on a loaded machine takes its time) for its line saying it serves.
# usage: start_server NAME EXPECTED_LINE PROGRAM ARGS...
start_server() {
  local name="$1" expected="$2" program="$3"
  shift 3
  "$program" "$@" > "$dir/$name.log" 2>&1 &
  local pid=$!
  echo "$name $pid $(basename "$program")" >> "$pids"
  for _ in $(seq 1 300); do
    grep -q "serving" "$dir/$name.log" 2> /dev/null && break
    live_pid "$pid" "$(basename "$program")" || break
    sleep 0.1
  done
  grep -q "$expected" "$dir/$name.log" && return 0
  echo "the $name server did not start: see $dir/$name.log" >&2
  stop_world > /dev/null
  return 1
}

stop_world() {
  [ -f "$pids" ] || {
    echo "no world runs in $dir"
    return 0
  }
  local name pid program
  # The servers first, the database last: a game's last writes still reach it.
  for name in community partner postgres; do
    pid="$(awk -v n="$name" '$1 == n { print $2 }' "$pids")"
    program="$(awk -v n="$name" '$1 == n { print $3 }' "$pids")"
    if ! live_pid "$pid" "$program"; then
      echo "$name: not running"
      continue
    fi
    # postgres ends its sessions and stops cleanly on SIGINT (the fast shutdown).
    if [ "$name" = postgres ]; then kill -INT "$pid"; else kill -TERM "$pid"; fi
    for _ in $(seq 1 100); do
      live_pid "$pid" "$program" || break
      sleep 0.1
    done
    if live_pid "$pid" "$program"; then
      echo "$name (pid $pid) did not stop in 10 s" >&2
      return 1
    fi
    echo "$name: stopped"
  done
  rm -f "$pids"
}

start_world() {
  if [ -f "$pids" ]; then
    local name pid program
    while read -r name pid program; do
      if live_pid "$pid" "$program"; then
        echo "a world already runs in $dir ($name pid $pid): stop it first" >&2
        return 1
      fi
    done < "$pids"
    rm -f "$pids"
  fi
  # The database server, and openssl for the certificate, installed as the run command installs its packages.
  local world_packages=(postgresql openssl)
  vorna_install_packages world_packages
  local bindir
  bindir="$(pg_config --bindir 2> /dev/null)" || true
  if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ] || [ ! -x "$bindir/pg_ctl" ]; then
    echo "no PostgreSQL server binaries (pg_config --bindir): install postgresql and libpq-dev" >&2
    return 1
  fi
  if [ "$(id -u)" -eq 0 ] && ! runuser -u postgres -- test -x "$dir"; then
    echo "the postgres user cannot reach $dir: choose a folder it can enter (e.g. under /tmp or /srv)" >&2
    return 1
  fi

  local build="${VORNA_BUILD:-$VORNA_ROOT/build/release}"
  if [ -z "${VORNA_BUILD:-}" ]; then
    vorna_install_packages
    cmake -S "$VORNA_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORNA_TESTS=OFF -DVORNA_BENCH=OFF > /dev/null
    cmake --build "$build" --target vorna vorna-partner vorna-community vorna_content vorna_bundles -j "$(vorna_jobs)"
  fi
  local partner_program="$build/local/vorna-partner" community_program="$build/local/vorna-community"
  for program in "$partner_program" "$community_program"; do
    [ -x "$program" ] || {
      echo "no $program: build it first" >&2
      return 1
    }
  done

  local db_port=0 partner_port=0 community_port=0
  # shellcheck disable=SC1090
  [ -f "$ports" ] && source "$ports"
  db_port="$(free_port "$db_port")"
  partner_port="$(free_port "$partner_port")"
  community_port="$(free_port "$community_port")"
  printf 'db_port=%s\npartner_port=%s\ncommunity_port=%s\n' "$db_port" "$partner_port" "$community_port" > "$ports"

  # The database: a cluster of its own, reached by its owner through a socket in the cluster's
  # folder and by the games over TCP with the password.
  local db="$dir/db"
  if [ ! -f "$db/PG_VERSION" ]; then
    mkdir -p "$db"
    [ "$(id -u)" -eq 0 ] && chown postgres: "$db"
    chmod 700 "$db"
    as_db_user "$bindir/initdb" -D "$db" --auth-local=peer --auth-host=scram-sha-256 -E UTF8 > "$dir/initdb.log" ||
      {
        echo "initdb failed: see $dir/initdb.log" >&2
        return 1
      }
  fi
  touch "$dir/postgres.log"
  [ "$(id -u)" -eq 0 ] && chown postgres: "$dir/postgres.log"
  as_db_user "$bindir/pg_ctl" -D "$db" -l "$dir/postgres.log" -w -t 30 \
    -o "-p $db_port -k $db -c listen_addresses=127.0.0.1" start > /dev/null || {
    echo "the database server did not start: see $dir/postgres.log" >&2
    return 1
  }
  local db_pid
  db_pid="$(head -n 1 "$db/postmaster.pid")"
  echo "postgres $db_pid postgres" > "$pids"

  if [ ! -s "$password_file" ]; then
    (umask 077 && openssl rand -hex 24 > "$password_file")
    # Read from standard input, so that the password shows in no process list.
    as_db_user "$bindir/psql" -q -h "$db" -p "$db_port" -d postgres -v ON_ERROR_STOP=1 > /dev/null <<EOF
SET client_min_messages = warning;
DROP DATABASE IF EXISTS $database_name;
DROP ROLE IF EXISTS $database_user;
CREATE ROLE $database_user LOGIN PASSWORD '$(cat "$password_file")';
CREATE DATABASE $database_name OWNER $database_user;
EOF
  fi
  chmod 600 "$password_file"
  local cloud_url="postgresql://$database_user@127.0.0.1:$db_port/$database_name"

  # The partner service: every game's accounts, sessions and community tokens.
  mkdir -p "$dir/partner"
  start_server partner "serving http://127.0.0.1:$partner_port" "$partner_program" \
    --port "$partner_port" --data "$dir/partner" || return 1

  # The community server's certificate, for this machine's names; its key readable by its owner only.
  if [ ! -s "$dir/community.crt" ] || [ ! -s "$dir/community.key" ]; then
    (umask 077 && openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj "/CN=localhost" \
      -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
      -keyout "$dir/community.key" -out "$dir/community.crt" 2> "$dir/openssl.log")
    chmod 644 "$dir/community.crt"
  fi
  # Its cloud-database client opens the world's database as the games do.
  echo "CLOUD_DATABASE=$cloud_url" > "$dir/community.settings"
  VORNA_CLOUD_PASSWORD="$(cat "$password_file")" start_server community \
    "serving wss://127.0.0.1:$community_port" "$community_program" \
    --port "$community_port" --data "$dir/community" --content "$build/content" \
    --tls-cert "$dir/community.crt" --tls-key "$dir/community.key" \
    --partner-key "$dir/partner/partner_service.pub" --settings "$dir/community.settings" || return 1

  cat > "$dir/game.settings" <<EOF
CLOUD_DATABASE=$cloud_url
PARTNER_SERVER_URL=http://127.0.0.1:$partner_port
COMMUNITY_SERVER_IP=wss://127.0.0.1:$community_port/Community
COMMUNITY_SERVER_CA=$dir/community.crt
EOF
  echo "The shared world runs in $dir. The games' settings lines (also in $dir/game.settings):"
  echo
  cat "$dir/game.settings"
  echo
  echo "Each game takes them with --settings $dir/game.settings and the database password from the"
  echo "environment, e.g.:"
  echo "  VORNA_CLOUD_PASSWORD=\"\$(cat $password_file)\" build/release/app/vorna --headless --settings $dir/game.settings --data-dir GAME_FOLDER"
  echo "Stop the world with: scripts/shared-world.sh stop $dir"
}

case "$action" in
  start) start_world ;;
  stop) stop_world ;;
  *) usage ;;
esac
