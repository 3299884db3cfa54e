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

# FP_JOBS caps the parallel jobs of the build and the tests (several builds sharing one machine).
fp_jobs() {
  if [ -n "${FP_JOBS:-}" ]; then
    echo "$FP_JOBS"
  else
    nproc 2>/dev/null || echo 2
  fi
}
