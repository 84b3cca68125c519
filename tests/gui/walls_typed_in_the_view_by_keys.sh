#!/usr/bin/env bash
# Walls entered with the keyboard alone: the first corner where the
# cross-hair stands (Return), then each further corner as a distance typed
# into the view and an arrow key, taken with Return. A typo is mended with
# Backspace before the arrow (45 becomes 4), a distance with an angle turns
# the arrow's direction (3;90 with Right goes up), and Backspace with
# nothing typed takes the last wall back. The saved drawing holds the three
# walls of a room 4 m wide and 3 m deep, open on one side.
set -u
. "$(dirname "$0")/gui_lib.sh"
gui_begin census_prog -- "$@"

gui_start "$prog"
gui_resize 1280 1000
gui_wall_input
gui_move 400 400
gui_step "the first corner at the cross-hair, 45 typed and mended to 4"
gui_key Return
gui_type 45; gui_key BackSpace Right Return
gui_step "3 at 90 degrees with Right"
gui_type "3;90"; gui_key Right Return
gui_step "a wall too long, taken back with Backspace"
gui_type 9; gui_key Left Return
gui_key BackSpace
gui_step "the last wall, 4 to the left, and F1"
gui_type 4; gui_key Left Return
gui_key F1

gui_step "Datei > Speichern unter"
gui_save_as "$gui_home/getippt.3d"
found=$(gui_census "$gui_home/getippt.3d" | grep -E '^walls|^box' | tr '\n' ' ')
echo "saved drawing: $found"
gui_quit
case "$found" in
  "walls 3 "*"box on 0.00: 4.25 x 3.50 "*) ;;
  *) gui_fail "expected three walls round 4 x 3 m" ;;
esac
exit 0
