#!/usr/bin/env bash
# Runs a test program on Qt's X platform on a virtual X server whose window manager maps every
# window 300 ms after the window asked for it, for what only a window system that exposes a shown
# window some time after the show can show.
#   TestsUnderXvfb.sh <window manager> <test program> [its arguments]
set -euo pipefail

if [ "${1:-}" != "--under-xvfb" ]; then
  if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is missing: tools/test installs it (Debian package xvfb)"
    exit 1
  fi
  # A display number of this run's own, as in the window test beside this one.
  exec timeout 120 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x800x24 -noreset" "$0" --under-xvfb "$@"
fi
shift
manager=$1
shift

ready=$(mktemp)
"$manager" 300 >"$ready" &
manager_pid=$!
trap 'kill "$manager_pid" 2>/dev/null || true; wait "$manager_pid" 2>/dev/null || true; rm -f "$ready"' EXIT
for _ in $(seq 1 100); do
  grep -q ready "$ready" && break
  kill -0 "$manager_pid" 2>/dev/null || { echo "the window manager did not start"; exit 1; }
  sleep 0.05
done
grep -q ready "$ready" || { echo "the window manager did not get ready"; exit 1; }

export QT_QPA_PLATFORM=xcb
# Under the sanitizers the leak check leaves the bus library's own out (XcbLeaks.supp).
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "$0")" && pwd)/XcbLeaks.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
"$@"
