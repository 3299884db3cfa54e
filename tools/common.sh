# Shared by tools/run and tools/test: installs the missing Debian packages and configures a build.
# shellcheck shell=bash

FP_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# fp_install_packages [package list] (default tools/debian-packages.txt)
fp_install_packages() {
  local list=${1:-$FP_ROOT/tools/debian-packages.txt} wanted missing=()
  mapfile -t wanted < <(grep -vE '^\s*(#|$)' "$list")
  for pkg in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
  # One locale with a decimal comma, so that the tests can show the core ignores the process locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1 || true
  fi
}

# fp_configure <build folder> [cmake options...]
fp_configure() {
  local dir=$1
  shift
  cmake -S "$FP_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
}

# How tools/run and tools/test build: the sources of each target compiled in batches (a unity
# build: the Qt, GoogleTest and standard headers are parsed once per batch instead of once per
# source) and line tables as the only debug information (file, line and function in a backtrace).
# A whole build from scratch costs a third of the CPU time of one source at a time with full
# debug information; a change to one source recompiles its batch. A build configured by hand
# (cmake -S . -B build) compiles source by source with full debug information.
FP_BUILD_OPTIONS=(-DCMAKE_UNITY_BUILD=ON "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG"
                  "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG")
# The sanitizer build optimises at -O1, the level the sanitizers are made for: their reports keep
# the program's own frames, and it compiles in two thirds of the time -O2 takes under them.
FP_SANITIZE_BUILD_OPTIONS=(-DCMAKE_UNITY_BUILD=ON "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
                           "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG")

# FP_JOBS caps the parallel jobs of the build and the tests (several builds sharing one machine).
fp_jobs() {
  if [ -n "${FP_JOBS:-}" ]; then
    echo "$FP_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
