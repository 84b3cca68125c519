#!/usr/bin/env bash
# With the default limit of one running copy, a second copy started beside the
# first tells the user (a box captioned with the program's title) and ends
# unsuccessfully after the box is confirmed; the first copy keeps running.
set -u
prog="$1"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
. "$(dirname "$0")/gui_lib.sh"
home=$(mktemp -d); trap 'kill "$first" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home"
"$prog" &
first=$!
first_shown() {
  kill -0 "$first" 2>/dev/null || { echo "first copy ended"; exit 1; }
  xdotool search --onlyvisible --name 'Tirk3d Version' >/dev/null 2>&1
}
gui_until 20 first_shown || { echo "the first copy shows no window"; exit 1; }
"$prog" &
second=$!
box=""
box_shown() {
  kill -0 "$second" 2>/dev/null || { echo "second copy ended without a box"; exit 1; }
  box=$(xdotool search --onlyvisible --pid "$second" --name '^Tirk3d$' 2>/dev/null | head -n 1)
  [ -n "$box" ]
}
second_ended() { ! kill -0 "$second" 2>/dev/null; }
gui_until 20 box_shown || { echo "no box"; kill "$second"; exit 1; }
# Return confirms the box; it is sent again while the box is there (a key
# can reach the display before the box has the focus).
for _ in $(seq 1 10); do
  xdotool windowfocus --sync "$box" 2>/dev/null; xdotool key Return 2>/dev/null
  gui_until 2 second_ended && break
done
if kill -0 "$second" 2>/dev/null; then echo "second copy did not end"; kill "$second"; exit 1; fi
wait "$second"; rc=$?
kill -0 "$first" 2>/dev/null || { echo "first copy ended too"; exit 1; }
echo "second copy exit code $rc"
[ "$rc" -ne 0 ]
