#!/usr/bin/env bash
# Starts the program, clicks the first two groups of the left tool bar with
# the real mouse and checks on the screen that the bottom tool bar (blue
# face 4080ff) shows buttons after the first click and other ones after the
# second.
set -u
prog="$1"
probe="$2"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home"
"$prog" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before showing its window"; exit 1; }
  sleep 0.2
done
if [ -z "$win" ]; then echo "no main window"; kill "$pid"; exit 1; fi
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The bottom bar's inside: right of the 48-pixel left column, 10 buttons of
# 48 x 38 pixels along the window's bottom edge.
bar=("$((X + 52))" "$((Y + HEIGHT - 34))" 470 28)
drawn() { "$probe" count "${bar[@]}" 4080ff; }
# The first left button lies under the menu bar and the top tool bar: the
# first row of the left column in the bar's face colour d4d0c8.
top=""
for y in $(seq 30 120); do
  c=$("$probe" pixel "$((X + 24))" "$((Y + y))" | tr "A-F" "a-f")
  if [ "$c" = "d4d0c8" ]; then top=$((y - 1)); break; fi
done
[ -n "$top" ] || { echo "no left tool bar"; kill "$pid"; exit 1; }
fail() { echo "$1"; kill "$pid"; wait "$pid" 2>/dev/null; exit 1; }
empty=$(drawn)
xdotool mousemove "$((X + 24))" "$((Y + top + 24))" click 1; sleep 1
input=$(drawn)
# Away first, so that the first button's tool tip is gone.
xdotool mousemove "$((X + 400))" "$((Y + 300))"; sleep 0.5
xdotool mousemove "$((X + 24))" "$((Y + top + 72))" click 1; sleep 1
views=$(drawn)
echo "non-blue pixels in the bottom bar: empty $empty, group 1200 $input, group 1210 $views"
[ "$input" -gt "$((empty + 1000))" ] || fail "the first group shows no buttons"
[ "$views" -ne "$input" ] || fail "the second group shows the same bar"
[ "$views" -gt "$((empty + 200))" ] || fail "the second group shows no buttons"
kill "$pid"; wait "$pid" 2>/dev/null
exit 0
