#!/usr/bin/env bash
# Two walls drawn with the mouse, then edited with the mouse: the wall
# command's second mode marks the first wall (a pick on its left face) and
# F1 gives it the thickness typed into the bar; the delete group's "cut off"
# takes a cut line across the first wall and a pick on its start, and F1
# cuts that part away. The view shows each change; the saved drawing holds
# the two walls with the new thickness.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"
gui_start "$prog"
gui_resize 1280 1000

gui_step "two walls with the mouse"
gui_wall_input
for p in "300 300" "800 300" "800 700"; do gui_click $p; done
gui_key F1
gui_shot walls

gui_step "the thickness mode"
# The mode list of the bar's combo box, one notch of the wheel on it.
gui_click 616 $((gui_h - 23)) 5
gui_shot mode
# The pixels of the first wall's start.
start() { "$PROBE" count $((gui_x + 310)) $((gui_y + 280)) 80 60 FFFFFF; }

gui_step "the first wall thickened"
# Its faces in the column x = 500: the picked left face stays, the other
# one moves.
gui_thicken_wall 500 "600 600"
# 0.25 to 0.6: more than twice as far apart, the picked face in its place.
[ "$top1" -eq "$top0" ] && [ $((bottom1 - top1)) -ge $((2 * (bottom0 - top0))) ] || gui_fail "the wall is not 0.6 thick"

gui_step "its start cut off"
before=$(start)
gui_click 22 319
gui_click 117 $((gui_h - 22))
gui_click 400 250; gui_click 400 350
gui_click 350 300
gui_key F1
gui_move 600 600
gui_wait_change 10 "$before" start || gui_fail "nothing was cut"
after=$(start)
gui_shot cut
echo "pixels at the first wall's start: before $before, after $after"
[ "$after" -lt $((before / 4)) ] || gui_fail "the start of the wall is still there"

gui_step "the saved drawing"
saved="$gui_home/edited.3d"
gui_save_as "$saved"
found=$(gui_census "$saved" | grep '^wall' | tr '\n' ' ')
echo "   $found"
gui_quit_ok
case "$found" in "walls 2 "*"wall thickness 0.250 0.600 "*) ;; *) gui_fail "expected two walls, 0.25 and 0.6 thick" ;; esac
