# Shared by the run, test and bench scripts: installs what the build needs when it is missing.
set -euo pipefail

VORNA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
VORNA_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  rapidjson-dev libcurl4-openssl-dev libssl-dev zlib1g-dev libsqlite3-dev libmsgpack-cxx-dev libpugixml-dev
  libboost-dev ca-certificates clang-format git python3
  libsdl2-dev libsdl2-ttf-dev fonts-dejavu-core libpng-dev libpq-dev)

# The window test's virtual display (xvfb-run needs xauth); without them that test is skipped.
# The cloud database's server tests start a throw-away PostgreSQL (skipped without its binaries).
VORNA_TEST_PACKAGES=(xvfb xauth postgresql)

# The fuzz step's compiler and libFuzzer runtime; the step is skipped where they cannot be had.
VORNA_FUZZ_PACKAGES=(clang libclang-rt-14-dev)

# Installs the missing packages of the list named (default: VORNA_PACKAGES).
vorna_install_packages() {
  local -n wanted="${1:-VORNA_PACKAGES}"
  local missing=()
  for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vorna_jobs() { nproc 2>/dev/null || echo 4; }

# What git sees of the checkout (nothing outside a git checkout), the ignored files the game would
# write there included and the build trees left out: the test command compares it before and after
# its run.
vorna_tree_state() {
  git -C "$VORNA_ROOT" rev-parse --is-inside-work-tree > /dev/null 2>&1 || return 0
  git -C "$VORNA_ROOT" status --porcelain=v1 --untracked-files=all --ignored | grep -v '^!! build/' || true
  git -C "$VORNA_ROOT" diff HEAD --binary | sha1sum
}

# ctest on the tree given first, with the rest of the arguments; when a test did not pass, the
# reasons of every such test are printed last, where the end of a long log shows them.
vorna_ctest() {
  local tree="$1"
  shift
  if ! ctest --test-dir "$tree" "$@"; then
    python3 "$VORNA_ROOT/scripts/test-failures.py" "$tree/Testing/Temporary/LastTest.log"
    return 1
  fi
}
