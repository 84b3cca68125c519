#!/usr/bin/env bash
# With a drawing open, F5 moves the cross-hair (and the mouse with it) onto
# the nearest drawing element, and F7 opens the point-construction menu at
# the cross-hair, which Escape closes again.
set -u
prog="$1"; drawing="$2"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
home=$(mktemp -d); trap 'kill "$pid" 2>/dev/null; rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_RUNTIME_DIR="$home" TMPDIR="$home" GSETTINGS_BACKEND=memory
cp "$drawing" "$home/haus.3d"
"$prog" "$home/haus.3d" &
pid=$!
win=""
for _ in $(seq 1 100); do
  win=$(xdotool search --onlyvisible --name 'Tirk3d Version' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  kill -0 "$pid" 2>/dev/null || { echo "program ended before showing its window"; exit 1; }
  sleep 0.2
done
[ -n "$win" ] || { echo "no main window"; exit 1; }
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool windowfocus --sync "$win" 2>/dev/null
# The drawing starts at the view's lower left: try points there, upwards and
# to the right, until F5 moves the mouse onto an element within the snap
# distance (a tenth of the window).
moved=""
for fy in 90 85 80 70 60 50 40; do
  for fx in 2 5 8 11 14 17 20; do
    mx=$((X + WIDTH * fx / 100)); my=$((Y + HEIGHT * fy / 100))
    xdotool mousemove "$mx" "$my"; sleep 0.3
    xdotool key F5; sleep 0.4
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | sed 's/^/m/')"
    if [ "$mX" != "$mx" ] || [ "$mY" != "$my" ]; then moved="$mx,$my -> $mX,$mY"; break 2; fi
  done
done
[ -n "$moved" ] || { echo "F5 moved the cross-hair nowhere"; exit 1; }
echo "F5: $moved"
kill -0 "$pid" 2>/dev/null || { echo "program ended after F5"; exit 1; }
# F7: a menu window appears and Escape takes it away.
count() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }
before=$(count)
xdotool key F7; sleep 1
during=$(count)
xdotool key Escape; sleep 0.7
after=$(count)
echo "visible windows: before $before, with the menu $during, after Escape $after"
[ "$during" -gt "$before" ] || { echo "F7 showed no menu"; exit 1; }
[ "$after" -eq "$before" ] || { echo "Escape left the menu open"; exit 1; }
kill -0 "$pid" 2>/dev/null || { echo "program ended after F7"; exit 1; }
exit 0
