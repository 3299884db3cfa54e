#!/usr/bin/env bash
# The real program under a virtual X server, as a user starts it: settings of a program started
# once before (written by the build with the sample project), the sample project on the command
# line. The test waits for the window with the project's name in its caption, takes a picture of
# the screen, then starts the program without a project, takes a picture of the new-selection
# page, opens Options > Preferences > Edit preferences... with the mouse and takes a picture of
# the dialog. Each program is ended by its process id, whatever happens.
#   ProgramWindowTest.sh <program> <samples folder> <folder for the pictures>
set -euo pipefail

if [ "${1:-}" != "--under-xvfb" ]; then
  program=$1
  samples=$2
  pictures=$3
  for tool in xvfb-run xwininfo import identify xdotool; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "$tool is missing: tools/test installs it (Debian packages xvfb, x11-utils, imagemagick and xdotool)"
      exit 1
    fi
  done
  for file in "$program" "$samples/SampleColdStore.fqprj" "$samples/settings/config"; do
    [ -e "$file" ] || { echo "the build has not written $file"; exit 1; }
  done
  mkdir -p "$pictures"
  # The search for a free display starts at a number of this run's own: two xvfb-run started at
  # once from the same number can both pick it, and the first to end takes the other's server.
  # -noreset: when its last client (the first program) goes, an X server resets itself, and a
  # program started during the reset cannot connect.
  exec timeout 170 xvfb-run -a -n $((100 + $$ % 800)) -s "-screen 0 1280x860x24 -noreset" "$0" --under-xvfb "$@"
fi
shift
program=$1
samples=$2
pictures=$3
shot_project="$pictures/program-window-project.png"
shot_new="$pictures/program-window-new-page.png"
shot_preferences="$pictures/program-window-preferences.png"

# A user whose settings folder holds the session of an earlier start.
source "$(dirname "$0")/ProgramUnderX.sh"
cp "$samples/SampleColdStore.fqprj" "$work/"

# Waits (at most 60 s) until a viewable window carries Title, and takes a picture of the screen
# into Picture once something is painted on it.
wait_for() {
  local title=$1 picture=$2
  wait_until_viewable "$title"
  # The window is mapped; its first paint follows. A picture of one colour is taken again.
  until import -window root "$picture" 2>/dev/null &&
    [ "$(identify -format '%[fx:standard_deviation>0.01]' "$picture")" = 1 ]; do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the screen stayed empty"
      exit 1
    fi
    sleep 0.1
  done
  echo "window \"$title\" shown; picture: $picture"
}

# Starts the program with the arguments and waits for its window as wait_for does.
show() {
  local title=$1 picture=$2
  shift 2
  "$program" "$@" >"$work/program.log" 2>&1 &
  pid=$!
  wait_for "$title" "$picture"
}

show "Frostplanner2 - SampleColdStore.fqprj" "$shot_project" "$work/SampleColdStore.fqprj"
stop_program
show "Frostplanner2 - Untitled.fqprj" "$shot_new"
# Options > Preferences > Edit preferences... with the mouse, as the user opens it: the Options
# title of the menu bar, then the first item of the menu that opens (Preferences), then the last
# item of its submenu (Edit preferences...). Each menu is a window of its own; a click into a menu
# waits until the menu is on the screen.
viewable_windows() {
  local window
  for window in $(xwininfo -root -children | awk '/^ +0x/{print $1}'); do
    if xwininfo -id "$window" | grep -q IsViewable; then echo "$window"; fi
  done
}
# Clicks at X Y and answers the window that this click put on the screen.
click_opening() {
  local before menu deadline=$((SECONDS + 20))
  before=$(viewable_windows)
  xdotool mousemove "$1" "$2" click 1
  until menu=$(viewable_windows | grep -vxF -e "${before:-none}" | head -1 || true) && [ -n "$menu" ]; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "no menu opened by the click at $1 $2"; exit 1; }
    sleep 0.1
  done
  echo "$menu"
}
# The point of the first or the last item of the menu window.
item_of() {
  local geometry x y height
  geometry=$(xwininfo -id "$1")
  x=$(awk '/Absolute upper-left X/{print $4}' <<<"$geometry")
  y=$(awk '/Absolute upper-left Y/{print $4}' <<<"$geometry")
  height=$(awk '/Height:/{print $2}' <<<"$geometry")
  if [ "$2" = first ]; then echo "$((x + 40)) $((y + 11))"; else echo "$((x + 40)) $((y + height - 12))"; fi
}
options=$(click_opening 86 11)
preferences=$(click_opening $(item_of "$options" first))
xdotool mousemove $(item_of "$preferences" last) click 1
wait_for "Preferences [All applications]" "$shot_preferences"
stop_program
