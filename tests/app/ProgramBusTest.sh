#!/usr/bin/env bash
# The real program under a virtual X server without a session bus, as a desktop without one
# starts it. The desktop's accessibility bridge asks for the bus, and the bus library then has
# "dbus-launch" started from a fork of the program: a fork of a process that has read its
# databases copies the page tables of all it holds, and every page written after it faults once
# more. The bus is to be asked for while the process is small, before the session starts. A
# stand-in "dbus-launch" first on the path writes down what its parent, the program, held then
# (its resident memory and its open files) and fails as a missing one does; the test waits for the
# window and checks that the session's settings were not open yet when the bus was asked for.
#   ProgramBusTest.sh <program> <samples folder>
set -euo pipefail

if [ "${1:-}" != "--under-xvfb" ]; then
  program=$1
  samples=$2
  for tool in xvfb-run xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is missing: tools/test installs it (Debian packages xvfb and x11-utils)"
      exit 1
    fi
  done
  for file in "$program" "$samples/settings/config"; do
    [ -e "$file" ] || { echo "the build has not written $file"; exit 1; }
  done
  # A display number of this run's own, as in the window test beside this one.
  exec timeout 120 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x800x24 -noreset" "$0" --under-xvfb "$@"
fi
shift
program=$1
samples=$2

# A user whose settings folder holds the session of an earlier start, on a desktop without a
# session bus.
source "$(dirname "$0")/ProgramUnderX.sh"
unset DBUS_SESSION_BUS_ADDRESS
mkdir -p "$work/bin"
cat >"$work/bin/dbus-launch" <<EOF
#!/bin/sh
{ grep VmRSS /proc/\$PPID/status; ls -l /proc/\$PPID/fd/; } >"$work/bus-asked-by-\$PPID" 2>&1
exit 1
EOF
chmod +x "$work/bin/dbus-launch"
export PATH="$work/bin:$PATH"

"$program" >"$work/program.log" 2>&1 &
pid=$!
wait_until_viewable "Frostplanner2 - Untitled.fqprj"
shown_rss=$(grep VmRSS "/proc/$pid/status")
asked="$work/bus-asked-by-$pid"
stop_program

if [ ! -f "$asked" ]; then
  echo "the program never asked for the session bus (no dbus-launch started from it);" \
    "a dbus-launch outside the path, or an accessibility bridge that asks no bus, leaves nothing to check"
  ls "$work"
  exit 1
fi
echo "the bus was asked for at $(grep VmRSS "$asked"); at the window shown the program held $shown_rss"
if grep -F "$XDG_CONFIG_HOME" "$asked"; then
  echo "the program asked for the bus with its session started (the settings files above were open)"
  exit 1
fi
echo "asked for before the session started"
