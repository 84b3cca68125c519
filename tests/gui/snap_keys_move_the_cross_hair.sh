#!/usr/bin/env bash
# With a drawing open, F5 moves the cross-hair (and the mouse with it) onto
# the nearest drawing element, and F7 opens the point-construction menu at
# the cross-hair, which Escape closes again.
set -u
prog="$1"; PROBE="$2"; drawing="$3"
if [ -z "${DISPLAY:-}" ]; then echo "no display"; exit 1; fi
. "$(dirname "$0")/gui_lib.sh"
gui_init_home
OUT="$gui_home"
export TMPDIR="$gui_home" GSETTINGS_BACKEND=memory
trap gui_cleanup EXIT
cp "$drawing" "$gui_home/haus.3d"
gui_start "$prog" "$gui_home/haus.3d"

gui_step "F5 near the drawing"
# The drawing starts at the view's lower left: try points there, upwards and
# to the right, until F5 moves the mouse onto an element within the snap
# distance (a tenth of the window).
moved=""
for fy in 90 85 80 70 60 50 40; do
  for fx in 2 5 8 11 14 17 20; do
    mx=$((gui_x + gui_w * fx / 100)); my=$((gui_y + gui_h * fy / 100))
    xdotool mousemove "$mx" "$my"; gui_settle
    xdotool key F5; gui_settle
    eval "$(xdotool getmouselocation --shell | grep -E '^(X|Y)=' | sed 's/^/m/')"
    if [ "$mX" != "$mx" ] || [ "$mY" != "$my" ]; then moved="$mx,$my -> $mX,$mY"; break 2; fi
  done
done
[ -n "$moved" ] || gui_fail "F5 moved the cross-hair nowhere"
echo "F5: $moved"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "program ended after F5"

gui_step "F7 menu"
count() { xdotool search --onlyvisible --name '.' 2>/dev/null | wc -l; }
before=$(count)
xdotool key F7
gui_wait_change 10 "$before" count
during=$(count)
xdotool key Escape
gui_wait_change 10 "$during" count
after=$(count)
echo "visible windows: before $before, with the menu $during, after Escape $after"
[ "$during" -gt "$before" ] || gui_fail "F7 showed no menu"
[ "$after" -eq "$before" ] || gui_fail "Escape left the menu open"
kill -0 "$gui_pid" 2>/dev/null || gui_fail "program ended after F7"
exit 0
