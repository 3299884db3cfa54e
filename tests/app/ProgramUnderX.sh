# What the tests of the real program under a virtual X server share, read by them with "source"
# once $samples names the samples folder: a work folder $work for a user whose settings folder
# holds the session of an earlier start (the environment points there), stop_program, which ends
# the program started as $pid by its process id, whatever happens, and wait_until_viewable.

work=$(mktemp -d)
pid=
stop_program() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
  fi
  if [ -n "$pid" ]; then
    wait "$pid" 2>/dev/null || true
  fi
  pid=
}
trap 'stop_program; rm -rf "$work"' EXIT

export HOME="$work"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export XDG_DOCUMENTS_DIR="$work/documents"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$samples/settings/config/." "$XDG_CONFIG_HOME/"
unset QT_QPA_PLATFORM

# Waits until a viewable window carries Title, at most 60 s from now (the end is left in
# $deadline); the program's messages in $work/program.log are shown if it ends before.
wait_until_viewable() {
  local title=$1
  deadline=$((SECONDS + 60))
  until xwininfo -name "$title" 2>/dev/null | grep -q "Map State: IsViewable"; do
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "the program ended before a window \"$title\" showed:"
      cat "$work/program.log"
      exit 1
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "no window \"$title\" within 60 s; windows:"
      xwininfo -root -tree | grep '"' || true
      exit 1
    fi
    sleep 0.1
  done
}
